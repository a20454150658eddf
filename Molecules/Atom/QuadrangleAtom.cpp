/*
 * Supplies the quadrangle atom's standard flat and texture drawer pair.
 */
#include "Atom/QuadrangleAtom.h"

#include "Drawer/QuadrangleTextureDrawer.h"

namespace QuadrangleAtom {

Drawers standardDrawers() { return {Drawer::QuadrangleDrawer::execute, Drawer::QuadrangleTextureDrawer::execute}; }

}  // namespace QuadrangleAtom
