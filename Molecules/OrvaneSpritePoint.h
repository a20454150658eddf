// The Molecule Point effect's match name, by which the element runtime finds its key.
#pragma once

namespace SpritePoint {
const char* getPluginName();
}  // namespace SpritePoint
