// Text parameters in scenes. An arbitrary-data parameter takes a string, stored in the
// form its effect stores it. The form follows from the byte count of the default value
// the effect registered with the parameter (names and languages play no part):
//   1024 bytes  UTF-16 text ("Prefix"): its units and a zero unit, at most 511 units
//   256 bytes   ASCII text (coordinate expressions): its characters and a NUL, at most 255
// A parameter of any other size takes no text.
#pragma once

#include <string>

#include "sim/project.h"

namespace Sim {
class Host;
}

namespace Render {

// The UTF-16 units of a UTF-8 text. Throws SceneError at path for bytes that are no UTF-8.
std::u16string utf16Of(const std::string& utf8, const std::string& path);

// Stores the text as the parameter's value through the host's arbitrary-data callbacks.
// Throws SceneError at path for a parameter that takes no text, a text its form cannot
// hold (too long, a zero character, non-ASCII in an ASCII form) or a failed callback.
void setTextParam(Sim::Host& host, Sim::Layer& layer, Sim::EffectInstance& effect, int index,
                  const std::string& utf8, const std::string& path);

}  // namespace Render
