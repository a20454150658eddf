/*
 * Pass-through rendering that copies the input frame to the output unchanged.
 */
#include "App/NullApp.h"

namespace Common {

int NullApp::renderApp() { return Orvane::copy(in_data_, inputWorld_, outputWorld_); }

}  // namespace Common
