// The pass-through object: "On" cleared, or a mode without its own application.
#pragma once

#include "App/App.h"

namespace Common {

class NullApp : public App {
public:
    using App::App;

protected:
    // Copies the input world to the output world.
    int renderApp() override;
};

}  // namespace Common
