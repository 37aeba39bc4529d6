/*
 * Holds the one shared host state, built on first use.
 */
#include "launcher/HostState.h"

namespace launcher {

HostState& ProgramHostState() {
  static HostState state;
  return state;
}

}  // namespace launcher
