#include "launcher/HostState.h"

HostState& ProgramHostState() {
  static HostState state;
  return state;
}
