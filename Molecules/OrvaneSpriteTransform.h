// The Molecule Transform effect's match name, by which the element runtime finds its key.
#pragma once

namespace SpriteTransform {
const char* getPluginName();
}  // namespace SpriteTransform
