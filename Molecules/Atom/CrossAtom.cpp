/*
 * Supplies the Cross atom's default flat and texture drawers.
 */
#include "Atom/CrossAtom.h"

#include "Drawer/CrossTextureDrawer.h"

namespace CrossAtom {

Drawers standardDrawers() { return {Drawer::CrossDrawer::execute, Drawer::CrossTextureDrawer::execute}; }

}  // namespace CrossAtom
