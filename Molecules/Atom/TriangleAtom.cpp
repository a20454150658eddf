/*
 * Supplies the flat and Texture Z triangle drawers that Atom uses by default.
 */
#include "Atom/TriangleAtom.h"

#include "Drawer/TriangleTextureDrawer.h"

namespace TriangleAtom {

Drawers standardDrawers() { return {Drawer::TriangleDrawer::execute, Drawer::TriangleTextureDrawer::execute}; }

}  // namespace TriangleAtom
