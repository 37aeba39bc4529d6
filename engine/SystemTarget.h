#pragma once
#include "engine/TargetMemory.h"

// The platform's TargetMemory: the Windows process calls, or /proc on Linux.
TargetMemory& SystemTargetMemory();
