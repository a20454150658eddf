/*
 * Supplies the rectangle atom's standard flat and texture drawer pair.
 */
#include "Atom/RectangleAtom.h"

#include "Drawer/RectangleTextureDrawer.h"

namespace RectangleAtom {

Drawers standardDrawers() { return {Drawer::RectangleDrawer::execute, Drawer::RectangleTextureDrawer::execute}; }

}  // namespace RectangleAtom
