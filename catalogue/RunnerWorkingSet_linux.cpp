#include "catalogue/Runner.h"

// The kernel trims on its own; there is nothing to ask for.
void TrimOwnWorkingSet() {}
