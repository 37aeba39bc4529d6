#pragma once
#include "app/WebAddresses.h"

namespace app {

// The addresses the program runs with: the build settings in the helper itself. The
// loopback test program links its own definition instead.
WebAddresses ProgramAddresses();

}  // namespace app
