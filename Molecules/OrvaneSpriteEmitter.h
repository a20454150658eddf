// The Molecule Emitter effect's match name, by which the element runtime finds its key.
#pragma once

namespace SpriteEmitter {
const char* getPluginName();
}  // namespace SpriteEmitter
