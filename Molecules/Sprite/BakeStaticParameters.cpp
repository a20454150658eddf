/*
 * Builds a baked layer's name by converting a blank plus the number from UTF-8 to UTF-16 and
 * appending it to the prefix.
 */
#include "Sprite/BakeStaticParameters.h"

#include "orvane/string.h"

namespace Common {

std::u16string BakeStaticParameters::layerName(const std::string& number) const {
    const auto units = Orvane::convertUTF8toUTF16<unsigned short>(" " + number);
    return prefix + std::u16string(units.begin(), units.end());
}

}  // namespace Common
