// The Molecule Locus effect's match name, by which the element runtime finds its key.
#pragma once

namespace SpriteLocus {
const char* getPluginName();
}  // namespace SpriteLocus
