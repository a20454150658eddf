#include "project_file.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bake_job.h"
#include "render/files/output_file.h"
#include "render/files/write_stop.h"

namespace Render {
namespace {

using Json = nlohmann::json;

// Of the text kept before it goes to the file, the stop asked: a few milliseconds of the serializer's work.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
// The document's indent step, as dump(2) makes it.
constexpr unsigned kIndentStep = 2;

// The serializer's output, gathered in pieces and written to the file.
class PieceOutput : public nlohmann::detail::output_adapter_protocol<char> {
public:
    PieceOutput(OutputFile& file, const Sim::World::StopCheck& stopped) : file_(file), stopped_(stopped) {
        piece_.reserve(kPieceBytes + 64);
    }

    void write_character(char c) override {
        piece_.push_back(c);
        if (piece_.size() >= kPieceBytes) flush();
    }
    void write_characters(const char* text, std::size_t length) override {
        piece_.append(text, length);
        if (piece_.size() >= kPieceBytes) flush();
    }
    void write(const std::string& text) { write_characters(text.data(), text.size()); }

    void flush() {
        throwIfStopped(stopped_);
        file_.write(piece_.data(), piece_.size());
        piece_.clear();
    }

private:
    OutputFile& file_;
    const Sim::World::StopCheck& stopped_;
    std::string piece_;
};

// The pretty printer's frame around the layers, its values left to nlohmann's own serializer at their depth: an
// object or array opens with its bracket and a line break, each entry on a line of its own indented a step more,
// entries parted by commas.
class ProjectText {
public:
    ProjectText(OutputFile& file, const Sim::World::StopCheck& stopped)
        : output_(std::make_shared<PieceOutput>(file, stopped)), serializer_(output_, ' '), stopped_(stopped) {}

    void write(Sim::Host& host, Sim::Composition& comp) {
        const Json project = projectWithoutLayers(host, comp);
        output_->write("{\n");
        for (auto member = project.begin(); member != project.end(); ++member) {
            if (member != project.begin()) output_->write(",\n");
            indent(kIndentStep);
            value(Json(member.key()), kIndentStep);
            output_->write(": ");
            if (member.key() == "layers") layers(comp);
            else value(member.value(), kIndentStep);
        }
        output_->write("\n}\n");
        output_->flush();
    }

private:
    void layers(Sim::Composition& comp) {
        if (comp.layers().empty()) {
            output_->write("[]");
            return;
        }
        output_->write("[\n");
        for (std::size_t i = 0; i < comp.layers().size(); ++i) {
            throwIfStopped(stopped_);
            if (i > 0) output_->write(",\n");
            indent(2 * kIndentStep);
            value(layerJson(*comp.layers()[i]), 2 * kIndentStep);
        }
        output_->write("\n");
        indent(kIndentStep);
        output_->write("]");
    }

    void indent(unsigned depth) { output_->write(std::string(depth, ' ')); }
    void value(const Json& json, unsigned depth) { serializer_.dump(json, true, false, kIndentStep, depth); }

    std::shared_ptr<PieceOutput> output_;
    nlohmann::detail::serializer<Json> serializer_;
    const Sim::World::StopCheck& stopped_;
};

}  // namespace

void writeProjectFile(const std::string& path, Sim::Host& host, Sim::Composition& comp,
                      const Sim::World::StopCheck& stopped, OutputPlace place) {
    OutputFile file(path, stopped, std::move(place));
    ProjectText(file, stopped).write(host, comp);
    file.commit();
}

}  // namespace Render
