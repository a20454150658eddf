// The Molecule Repeater effect's match name, by which the element runtime finds its key.
#pragma once

namespace SpriteRepeater {
const char* getPluginName();
}  // namespace SpriteRepeater
