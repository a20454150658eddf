// The Molecule Transporter effect's match name, by which the element runtime finds its key.
#pragma once

namespace SpriteTransporter {
const char* getPluginName();
}  // namespace SpriteTransporter
