#include <windows.h>

#include "catalogue/Runner.h"

void TrimOwnWorkingSet() {
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
