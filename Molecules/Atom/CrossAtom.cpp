#include "Atom/CrossAtom.h"

namespace CrossAtom {

// The perspective cross comes with the perspective polygon drawers; until then a cross in
// Texture Z draws nothing.
Drawers standardDrawers() { return {Drawer::CrossDrawer::execute, nullptr}; }

}  // namespace CrossAtom
