/*
 * Binds the Text Layer layout's slot and outline choice. On each call it resolves the slot to a
 * text layer of the render and reports the length to follow. pointAt then reads points along that
 * outline, or along all outlines. pointAt dereferences text_, so it is used only after openSource
 * has set *found.
 */
#include "Sprite/SpriteTextLayerRepeater.h"

#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpriteTextLayerRepeater::bindSource() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    // The slot parameter is 1-based and the converter stores it 0-based, so slot 1 reads
    // sp.textLayers[0].
    int err = addStream<int>(ownStreams_, b + kTextLayer, textLayerIndex_, [](int v) { return v - 1; });
    if (!err) err = addStream<int>(ownStreams_, b + kOutlineIndex, outlineIndex_, {});
    if (!err) err = addStream<bool>(ownStreams_, b + kAllOutlines, allOutlines_, {});
    return err;
}

int SpriteTextLayerRepeater::openSource(double, const StaticParameters& sp, bool* found, double* length) {
    const bool inSlots = textLayerIndex_ >= 0 && textLayerIndex_ < int(sp.textLayers.size());
    text_ = inSlots ? sp.textLayers[std::size_t(textLayerIndex_)].get() : nullptr;
    // An out-of-range slot or an invalid layer returns no error and leaves *found as given.
    if (!text_ || !text_->isValid()) return 0;
    int count = 0;
    int err = text_->getOutlineNum(&count);
    // A layer with no outlines is not an error either; a read error is passed on.
    if (err || count < 1) return err;
    *found = true;
    // Any index names an outline: negative remainders count back from the last.
    outline_ = outlineIndex_ % count;
    // Example: index -1 with 3 outlines gives -1 % 3 = -1, then 2.
    if (outline_ < 0) outline_ += count;
    return allOutlines_ ? text_->getTotalLength(length) : text_->getOutlineLength(outline_, length);
}

int SpriteTextLayerRepeater::pointAt(double length, Orvane::PathPoint* point) {
    return allOutlines_ ? text_->getPathPoint(length, true, point) : text_->getPathPoint(outline_, length, true, point);
}

}  // namespace Common
