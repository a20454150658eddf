#include "sim/project.h"

#include <stdexcept>

namespace Sim {

Layer::Layer(Composition& comp, std::string name, int width, int height)
    : comp_(&comp), name_(std::move(name)), width_(width), height_(height) {
    if (!World::fits(width, height, BitDepth::Float)) {
        throw std::invalid_argument("layer size out of range: " + std::to_string(width) + " x " + std::to_string(height));
    }
}

void Layer::setImage(std::shared_ptr<const World> image) {
    if (!image) throw std::invalid_argument("a layer image must not be null");
    width_ = image->width();
    height_ = image->height();
    image_ = std::move(image);
}

World Layer::source(BitDepth depth) const {
    if (image_) return convert(*image_, depth);
    World world(width_, height_, depth);
    world.fill(solid_);
    return world;
}

Composition::Composition(int width, int height, A_long fpsNum, A_long fpsDen, double duration)
    : width(width), height(height), fpsNum(fpsNum), fpsDen(fpsDen), duration(duration) {
    if (width < 0 || height < 0) throw std::invalid_argument("composition size must not be negative");
    if (fpsNum <= 0 || fpsDen <= 0) throw std::invalid_argument("frame rate must be positive");
}

Layer& Composition::addSolidLayer(std::string name, const Color& color, int w, int h) {
    layers_.push_back(std::make_unique<Layer>(*this, std::move(name), w < 0 ? width : w, h < 0 ? height : h));
    layers_.back()->setSolid(color);
    return *layers_.back();
}

Layer& Composition::addImageLayer(std::string name, std::shared_ptr<const World> image) {
    layers_.push_back(std::make_unique<Layer>(*this, std::move(name), width, height));
    layers_.back()->setImage(std::move(image));
    return *layers_.back();
}

Layer* Composition::layer(int number) const {
    if (number < 1 || number > static_cast<int>(layers_.size())) return nullptr;
    return layers_[static_cast<std::size_t>(number) - 1].get();
}

int Composition::numberOf(const Layer& layer) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].get() == &layer) return static_cast<int>(i) + 1;
    }
    return 0;
}

Composition& Project::addComposition(int width, int height, A_long fpsNum, A_long fpsDen, double duration) {
    comps_.push_back(std::make_unique<Composition>(width, height, fpsNum, fpsDen, duration));
    return *comps_.back();
}

}  // namespace Sim
