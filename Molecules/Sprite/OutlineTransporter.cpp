// The outline shapes of the transporter block: a mask path or a text layer's outlines of the
// Molecules effect, chosen per update from the render's tables.
#include "Atom/ParameterUnits.h"
#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"
#include "Sprite/ShapeCells.h"
#include "Sprite/TransporterParams.h"
#include "Sprite/TransporterShapes.h"

namespace Common {

namespace {

// The entry of a ten-slot table at a 0-based popup value; null outside the table.
template <typename Table>
auto slotOf(const Table& table, int slot) -> decltype(table[0].get()) {
    return slot >= 0 && slot < int(table.size()) ? table[std::size_t(slot)].get() : nullptr;
}

}  // namespace

OutlineTransporter::OutlineTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                                       std::shared_ptr<Orvane::EffectHandle> effect, int base, int sourceOffset)
    : Transporter(pluginId, inData, suites, std::move(effect), base), sourceOffset_(sourceOffset) {}

int OutlineTransporter::initTransporter() {
    using namespace TransporterBlock;
    const int b = paramBase_;
    int err = addStream<bool>(streams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(streams_, b + kNumberX, count_);
    if (!err) err = addStream<int>(streams_, b + sourceOffset_, slot_, popupSlot);
    if (!err) err = addStream<Orvane::Vector2<double>>(streams_, b + kPathAnchorPoint, anchor_);
    if (!err) err = addStream<Orvane::Vector2<double>>(streams_, b + kPathPosition, position_);
    if (!err) err = addStream<double>(streams_, b + kPathScale, scale_, Units::percent);
    if (!err) err = addStream<double>(streams_, b + kPathRotation, angle_, Units::radians);
    layerCentre_ = {inData_->width / 2.0, inData_->height / 2.0};
    return err;
}

void OutlineTransporter::updateTransform() { turn_ = turnOf(math_, angle_); }

// Outline points in the Molecules layer's pixels go through P + S R(t) (p - A), re-centred on
// the layer centre. A point that cannot be read falls back to the outline's start.
int OutlineTransporter::generate(long long index, int seed, Orvane::Vector3<double>& offset) {
    offset = {};
    if (!valid_) return 0;
    const double f = outlineFraction(math_, draw(index, seed, 0.0, 0.0), useNumber_, count_, isOpen());
    Orvane::PathPoint p{};
    const int err = pointAt(f * length_, p);
    if (err && pointAt(0.0, p)) return err;
    const Orvane::Vector2<double> q = turn_(Orvane::Vector2<double>(p.x - anchor_.x, p.y - anchor_.y)) * scale_ +
                                      position_ - layerCentre_;
    offset = inFrame(q.x, q.y, 0.0);
    return err;
}

PathTransporter::PathTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                                 std::shared_ptr<Orvane::EffectHandle> effect, int base)
    : OutlineTransporter(pluginId, inData, suites, std::move(effect), base, TransporterBlock::kPath) {}

int PathTransporter::updateTransporter(double t, const StaticParameters& statics) {
    Mask* mask = slotOf(statics.paths, slot_);
    valid_ = mask != nullptr;
    if (!mask) return 0;
    updateTransform();
    mask_ = mask;
    int err = mask->update(t);
    if (!err) err = mask->getTotalLength(&length_);
    if (!err) err = mask->isOpen(&open_);
    // A mask without a segment gives no points, as an empty slot.
    valid_ = !mask->empty();
    return err;
}

int PathTransporter::pointAt(double length, Orvane::PathPoint& point) const {
    return mask_ ? mask_->getPathPoint(length, true, &point) : PF_Err_BAD_CALLBACK_PARAM;
}

TextLayerTransporter::TextLayerTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                                           std::shared_ptr<Orvane::EffectHandle> effect, int base)
    : OutlineTransporter(pluginId, inData, suites, std::move(effect), base, TransporterBlock::kTextLayer) {}

// A text layer without outlines gives no points, as an empty slot.
int TextLayerTransporter::updateTransporter(double, const StaticParameters& statics) {
    TextLayer* text = slotOf(statics.textLayers, slot_);
    valid_ = text != nullptr && text->isValid();
    if (!valid_) return 0;
    updateTransform();
    text_ = text;
    return text->getTotalLength(&length_);
}

int TextLayerTransporter::pointAt(double length, Orvane::PathPoint& point) const {
    return text_ ? text_->getPathPoint(length, true, &point) : PF_Err_BAD_CALLBACK_PARAM;
}

}  // namespace Common
