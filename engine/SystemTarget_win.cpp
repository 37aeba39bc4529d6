#include "engine/SystemTarget.h"
#include "engine/WindowsTargetMemory.h"

TargetMemory& SystemTargetMemory() {
  static WindowsTargetMemory memory;
  return memory;
}
