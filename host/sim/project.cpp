/*
 * Builds the project model. Compositions own their layers, and each layer owns its source (a solid
 * colour value or a shared image), its effect stack and its lazily made property streams. A
 * composition numbers layers from 1 by position and gives each one a separate identifier from a
 * counter that starts at 101 and never goes back. Layer checks its size, stretch and image on
 * entry, throwing std::invalid_argument.
 */
#include "sim/project.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "aegp_layer_suite.h"

namespace Sim {

Layer::Layer(Composition& comp, std::string name, int width, int height)
    : comp_(&comp), name_(std::move(name)), width_(width), height_(height) {
    // Any size World::fits accepts at float depth is allowed. An image layer is checked at
    // composition size here, before setImage replaces that size.
    if (!World::fits(width, height, BitDepth::Float)) {
        throw std::invalid_argument("layer size out of range: " + std::to_string(width) + " x " + std::to_string(height));
    }
}

void Layer::setImage(std::shared_ptr<const World> image) {
    if (!image) throw std::invalid_argument("a layer image must not be null");
    // The layer takes the image's size, so a world given to paintSource must match the image, not
    // the composition.
    width_ = image->width();
    height_ = image->height();
    image_ = std::move(image);
}

void Layer::setStretch(double stretch) {
    // NaN and infinities fail isfinite. Negative values pass and make layerTime run backwards.
    if (stretch == 0.0 || !std::isfinite(stretch)) {
        throw std::invalid_argument("a layer's time stretch must be finite and not 0");
    }
    stretch_ = stretch;
}

void Layer::setSolid(const Color& color) {
    // Stored as a constant in alpha, red, green, blue order, replacing any keyframes. Clearing the
    // image makes paintSource fill this colour.
    solid_ = ParamValue({color.alpha, color.red, color.green, color.blue});
    image_.reset();
}

void Layer::setSolidKeyframes(std::vector<Keyframe> keyframes) {
    solid_.setKeyframes(std::move(keyframes));
    image_.reset();
}

Color Layer::solid(double layerTime) const {
    const std::vector<double> v = solid_.at(layerTime);
    // Components missing from the value read as 0, so a keyframe holding only three numbers gives
    // a blue of 0.
    const auto channel = [&](std::size_t i) { return i < v.size() ? v[i] : 0.0; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

World Layer::source(BitDepth depth, double layerTime) const {
    World world(width_, height_, depth);
    paintSource(world, layerTime);
    return world;
}

bool Layer::paintSource(World& world, double layerTime, const World::StopCheck& stopped) const {
    if (world.width() != width_ || world.height() != height_) {
        throw std::invalid_argument("a layer's source is painted into a world of the layer's size");
    }
    if (image_) return convertInto(*image_, world, stopped);
    return world.fill(solid(layerTime), stopped);
}

Composition::Composition(int width, int height, A_long fpsNum, A_long fpsDen, double duration)
    : width(width), height(height), fpsNum(fpsNum), fpsDen(fpsDen), duration(duration) {
    // A size of 0 is accepted; duration is not checked.
    if (width < 0 || height < 0) throw std::invalid_argument("composition size must not be negative");
    if (fpsNum <= 0 || fpsDen <= 0) throw std::invalid_argument("frame rate must be positive");
}

int Layer::indexOf(const EffectInstance* effect) const {
    std::lock_guard<std::mutex> lock(placesMutex_);
    const auto place = places_.find(effect);
    // A cached place is used only while it is in range and the same effect pointer sits there;
    // otherwise a linear search decides.
    if (place != places_.end() && place->second < effects_.size() && effects_[place->second].get() == effect)
        return static_cast<int>(place->second);
    const auto found = std::find_if(effects_.begin(), effects_.end(),
                                    [&](const std::unique_ptr<EffectInstance>& e) { return e.get() == effect; });
    // An effect not on the layer returns -1 and leaves the cache as it is.
    if (found == effects_.end()) return -1;
    // The list changed since the places were found: every effect's is found again, once for all of them.
    places_.clear();
    for (std::size_t i = 0; i < effects_.size(); ++i) places_.emplace(effects_[i].get(), i);
    return static_cast<int>(found - effects_.begin());
}

LayerProperty* Layer::property(A_long which) {
    auto found = properties_.find(which);
    if (found != properties_.end()) return &found->second;
    // Defaults are computed from the sizes at first use; a property already made keeps its value
    // when sizes change later.
    const double w = width_, h = height_, cw = comp_->width, ch = comp_->height;
    // A new camera has the zoom of a 50 mm lens on 36 mm film and stands that far in front
    // of the composition's centre, as the default camera does.
    const double zoom = cw * 50.0 / 36.0;
    // Example: a 1920-wide composition gives zoom 1920 * 50 / 36 ≈ 2666.7, and a camera's default
    // position is at z = -2666.7; other layers sit at z = 0.
    const double z = objectType == AEGP_ObjectType_CAMERA ? -zoom : 0.0;
    LayerProperty made;
    switch (which) {
        case 0: made = {3, ParamValue({w / 2, h / 2, 0.0}), {}}; break;     // anchor point
        case 1: made = {3, ParamValue({cw / 2, ch / 2, z}), {}}; break;     // position
        case 11: made = {1, ParamValue({zoom}), {}}; break;                 // zoom
        case 2: made = {3, ParamValue({100.0, 100.0, 100.0}), {}}; break;  // scale
        case 4: made = {1, ParamValue({100.0}), {}}; break;                 // opacity
        case 10: made = {3, ParamValue({0.0, 0.0, 0.0}), {}}; break;        // orientation
        case 17: made = {4, ParamValue({1.0, 1.0, 1.0, 1.0}), {}}; break;   // colour
        case 3: case 8: case 9: case 12: case 13: case 14: case 15:
            made = {1, ParamValue({0.0}), {}};
            break;
        case 16: made = {1, ParamValue({100.0}), {}}; break;  // intensity
        case 18: made = {1, ParamValue({90.0}), {}}; break;   // cone angle, as a new spot light has
        case 19: made = {1, ParamValue({50.0}), {}}; break;   // cone feather
        case 40: made = {1, ParamValue({1.0}), {}}; break;  // light falloff type: 1 none
        case 41: case 42: made = {1, ParamValue({500.0}), {}}; break;  // falloff radius, distance
        // Unknown numbers return null without inserting, so properties_ holds only known streams.
        default: return nullptr;
    }
    // std::map keeps element addresses stable, so the returned pointer stays valid as other
    // properties are added.
    return &properties_.emplace(which, std::move(made)).first->second;
}

Layer& Composition::adopt(std::unique_ptr<Layer> layer) {
    // The counter only grows, so a removed layer's identifier is never handed out again.
    layer->id = nextLayerId_++;
    layers_.push_back(std::move(layer));
    return *layers_.back();
}

Layer& Composition::addSolidLayer(std::string name, const Color& color, int w, int h) {
    // Any negative width or height means the composition's size, not only -1.
    Layer& layer = adopt(std::make_unique<Layer>(*this, std::move(name), w < 0 ? width : w, h < 0 ? height : h));
    layer.setSolid(color);
    return layer;
}

Layer& Composition::addImageLayer(std::string name, std::shared_ptr<const World> image) {
    Layer& layer = adopt(std::make_unique<Layer>(*this, std::move(name), width, height));
    layer.setImage(std::move(image));
    return layer;
}

Layer& Composition::addShapeLayer(std::string name) {
    Layer& layer = adopt(std::make_unique<Layer>(*this, std::move(name), width, height));
    layer.objectType = AEGP_ObjectType_VECTOR;
    layer.hasSourceItem = false;
    return layer;
}

Layer& Composition::addLightLayer(std::string name, A_long lightType) {
    Layer& layer = adopt(std::make_unique<Layer>(*this, std::move(name), width, height));
    layer.objectType = AEGP_ObjectType_LIGHT;
    layer.hasSourceItem = false;
    layer.lightType = lightType;
    return layer;
}

void Composition::removeLayer(const Layer& layer) {
    // The layer is destroyed, and every layer after it moves down one number.
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [&](const auto& l) { return l.get() == &layer; }),
                  layers_.end());
}

Layer* Composition::layerWithId(A_u_long id) const {
    // 0 is never assigned, since the counter starts at 101.
    if (id == 0) return nullptr;
    for (const auto& layer : layers_) {
        if (layer->id == id) return layer.get();
    }
    return nullptr;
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
