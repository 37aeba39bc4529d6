#include "catalogue/Runner.h"

namespace catalogue {

// The kernel trims on its own; there is nothing to ask for.
void TrimOwnWorkingSet() {}

}  // namespace catalogue
