/*
 * Opens the outline a molecule traces, which is a mask path or a text layer's outline chosen by
 * slot, and maps points on it into layer space. open must report found before pointAt is called,
 * since pointAt uses the text layer whenever no mask is open. PathTransform turns each sampled
 * point and tangent with a rotation fixed at construction.
 */
#include "Sprite/OutlineSource.h"

#include <cmath>

#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"

namespace Common {

int OutlineSource::open(const StaticParameters& sp, int slot, bool textLayer, double t, bool* found) {
    // An out-of-range slot, or a text layer that is not valid, reports not found and returns 0
    // with a length of 0.
    const bool inRange = slot >= 0 && slot < int(sp.paths.size());
    mask_ = inRange && !textLayer ? sp.paths[std::size_t(slot)].get() : nullptr;
    text_ = inRange && textLayer ? sp.textLayers[std::size_t(slot)].get() : nullptr;
    if (text_ && !text_->isValid()) text_ = nullptr;
    *found = mask_ || text_;
    length_ = 0.0;
    open_ = false;
    if (!*found) return 0;
    // The mask is updated to time t before its length and openness are read, so both describe that
    // time; text outlines have no openness and stay closed.
    int err = mask_ ? mask_->update(t) : 0;
    if (!err) err = mask_ ? mask_->getTotalLength(&length_) : text_->getTotalLength(&length_);
    if (!err && mask_) err = mask_->isOpen(&open_);
    // An empty mask reports not found while still returning any error met above.
    if (mask_ && mask_->empty()) *found = false;
    return err;
}

int OutlineSource::pointAt(double length, Orvane::PathPoint* point) const {
    return mask_ ? mask_->getPathPoint(length, true, point) : text_->getPathPoint(length, true, point);
}

// The cosine and sine are taken once here, so mapping each point needs no trigonometry.
PathTransform::PathTransform(Orvane::Vector2<double> anchor, Orvane::Vector2<double> position, double scale,
                             double angle, Orvane::Vector2<double> centre)
    : anchor_(anchor),
      position_(position),
      centre_(centre),
      scale_(scale),
      cos_(std::cos(angle)),
      sin_(std::sin(angle)) {}

Orvane::Vector2<double> PathTransform::point(const Orvane::PathPoint& p) const {
    // Order of steps: shift by the anchor, turn, scale, move to the position, then subtract the
    // centre.
    return turn(p.x - anchor_.x, p.y - anchor_.y) * scale_ + position_ - centre_;
}

// Tangents are directions, so they are turned and scaled but never shifted.
Orvane::Vector2<double> PathTransform::tangent(const Orvane::PathPoint& p) const { return turn(p.dx, p.dy) * scale_; }

}  // namespace Common
