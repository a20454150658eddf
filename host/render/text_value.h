// Text parameters in scenes: a UTF-16 text parameter (an arbitrary-data parameter of
// 1024 bytes) takes a string, stored as its UTF-16 units; the rest of the 512 units
// is zero, so a text of exactly 512 units is stored without any zero unit.
#pragma once

#include <string>

#include "sim/project.h"

namespace Sim {
class Host;
}

namespace Render {

inline constexpr std::size_t kTextUnits = 512;

// The UTF-16 units of a UTF-8 text. Throws SceneError at path for bytes that are no UTF-8.
std::u16string utf16Of(const std::string& utf8, const std::string& path);

// Stores the text as the parameter's value through the host's arbitrary-data callbacks.
// Throws SceneError at path for a text longer than 512 units or a failed callback.
void setTextParam(Sim::Host& host, Sim::Layer& layer, Sim::EffectInstance& effect, int index,
                  const std::string& utf8, const std::string& path);

}  // namespace Render
