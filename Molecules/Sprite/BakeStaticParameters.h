// What the bake command hands to every generator's bake.
#pragma once

#include <string>

namespace Common {

struct BakeStaticParameters {
    int mode = 0;           // bake popup: 2 "Execute(Light)", 3 "Execute(Shape)", 4 "Execute(Shape/Expression)"
    std::u16string prefix;  // layer-name prefix, "Instance" when the effect's text is empty
    double timeOffset = 0.0;  // layer time minus molecule time; added to molecule times when keying

    // A baked layer's name: the prefix, a blank and the sprite's number (UTF-8, "12" or "1 / 3").
    std::u16string layerName(const std::string& number) const;
};

}  // namespace Common
