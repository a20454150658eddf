// The Layer layout: the Grid layout's lattice of "Number X" columns by "Number Y" rows spread over
// the image of one of the `Molecules` effect's layers (its size at full resolution times "Layer
// Scale"), repeated "Number Z" times over "Depth". The pixel under each column and row drives the
// instance's scale, opacity and colour ("Layer Map", sampled from the left edge to the right one,
// the top to the bottom; one column or row samples the first). Instances play at the source's
// layer time: the scatter is keyed at it and children run from it less their delays.
#pragma once

#include "Sprite/LayerSource.h"
#include "Sprite/SpriteGridRepeater.h"

namespace Common {

class SpriteLayerRepeater : public SpriteGridRepeater {
public:
    template <typename... Args>
    explicit SpriteLayerRepeater(Args&&... args)
        : SpriteGridRepeater(std::forward<Args>(args)...), source_(inData, suites) {}

    const LayerSource& source() const { return source_; }

protected:
    int initRepeater() override;
    bool knowsInstances() const override { return false; }
    int walkInstances(Walk& walk) override;
    // The layer map of the instance's pixel.
    int adjustSeed(const Instance& instance, SpriteSeed& seed) override;

private:
    LayerSource source_;
};

}  // namespace Common
