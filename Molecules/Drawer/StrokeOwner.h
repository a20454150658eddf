// Who draws a curve or path stroke, for the reason given when a bound refuses it.
#pragma once

namespace Drawer {

struct StrokeOwner {
    const char* effect = nullptr;          // "Path Atom"
    const char* lengthSettings = nullptr;  // what makes the stroke long: "Path Scale and the mask's length"
};

}  // namespace Drawer
