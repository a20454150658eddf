/*
 * Preview rendering picks one molecule slot, all slots or none, scans their elements and draws
 * each chosen slot's molecule with the effect's own transform and parameters.
 */
#include "App/NormalApp.h"

#include "Common/MoleculesParams.h"

namespace Common {

int NormalApp::renderApp() {
    // A "Molecule" outside the popup's items chooses no molecule at all.
    const int chosen = intValue(Molecules::kValueMolecule);
    const bool exists = chosen >= 1 && chosen <= kMoleculeCount;
    // Example: a popup value of 3 gives index 2; a value of 0, or one past kMoleculeCount, gives
    // kMoleculeCount, which is one past the last slot.
    moleculeIndex_ = boolValue(Molecules::kValueAllMolecules) ? -1 : exists ? chosen - 1 : kMoleculeCount;
    const int err = scanEffects(moleculeIndex_, boolValue(Molecules::kValueActiveOnly));
    return err ? err : draw();
}

int NormalApp::drawApp(A_Time /*compTime*/, double moleculeTime) {
    TransformParameters tp = transformParameters_;
    // Only the size of the static scale multiplies into a copy, so transformParameters_ itself is
    // left unchanged.
    tp.graphicScale *= hostFabs(staticParameters_.scale);
    const auto drawSlot = [&](int index) {
        const Molecule* molecule = moleculeAt(index);
        return molecule ? molecule->draw(moleculeTime, matrix_, tp, dynamicParameters_, staticParameters_) : 0;
    };
    if (moleculeIndex_ != -1) return drawSlot(moleculeIndex_);
    int err = 0;
    const bool reversed = staticParameters_.order == 1;
    // With order 1 the last slot is drawn first; the first error stops the loop.
    for (int k = 0; !err && k < kMoleculeCount; ++k) err = drawSlot(reversed ? kMoleculeCount - 1 - k : k);
    return err;
}

}  // namespace Common
