/*
 * Asks Windows to drop as many pages as it can from this process's working set, the documented
 * meaning of -1 for both sizes.
 */
#include <windows.h>

#include "catalogue/Runner.h"

namespace catalogue {

void TrimOwnWorkingSet() {
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

}  // namespace catalogue
