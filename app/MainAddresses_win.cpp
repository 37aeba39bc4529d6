/*
 * Supplies the program's addresses straight from the build settings.
 */
#include "app/MainAddresses.h"

namespace app {

WebAddresses ProgramAddresses() { return WebAddresses::FromBuildSettings(); }

}  // namespace app
