// Preview mode: draws the chosen molecule, or all ten, with the effect's transform and
// colour, without generators.
#pragma once

#include "App/App.h"

namespace Common {

class NormalApp : public App {
public:
    using App::App;

protected:
    // Scans the elements of the chosen molecule (or all) and draws the frame.
    int renderApp() override;
    // Draws the molecules at the molecule time; the composition time is not needed.
    int drawApp(A_Time compTime, double moleculeTime) override;

    int moleculeIndex_ = -1;  // the chosen molecule, -1 for all, kMoleculeCount for none
};

}  // namespace Common
