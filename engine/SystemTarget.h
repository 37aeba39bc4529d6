#pragma once
#include "engine/TargetMemory.h"

namespace engine {

// The platform's TargetMemory: the Windows process calls, or /proc on Linux.
TargetMemory& SystemTargetMemory();

}  // namespace engine
