// What the bake command hands to every generator's bake.
#pragma once

#include <string>

#include "orvane/string.h"

namespace Common {

struct BakeStaticParameters {
    int mode = 0;           // bake popup: 2 "Execute(Light)", 3 "Execute(Shape)", 4 "Execute(Shape/Expression)"
    std::u16string prefix;  // layer-name prefix, "Instance" when the effect's text is empty
    double timeOffset = 0.0;  // layer time minus molecule time; added to molecule times when keying
};

// A bake layer's name: the prefix, then the generator's own part (UTF-8, " 12" or " 1 / 3").
inline std::u16string bakeLayerName(const BakeStaticParameters& bp, const std::string& part) {
    const auto units = Orvane::convertUTF8toUTF16<unsigned short>(part);
    return bp.prefix + std::u16string(units.begin(), units.end());
}

}  // namespace Common
