#include "engine/LinuxTargetMemory.h"
#include "engine/SystemTarget.h"

TargetMemory& SystemTargetMemory() {
  static LinuxTargetMemory memory;
  return memory;
}
