// The Point layout: "Number X" instances, all at the origin of the axis frame; they differ
// only by their times, transitions, scatter and colours.
#pragma once

#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpritePointRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

protected:
    int initRepeater() override;
    std::int64_t instanceCount() const override { return number_ < 1 ? 0 : number_; }
    int walkInstances(Walk& walk) override;

private:
    int number_ = 0;
};

}  // namespace Common
