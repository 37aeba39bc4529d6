#include "engine/LinuxTargetMemory.h"
#include "engine/SystemTarget.h"

namespace engine {

TargetMemory& SystemTargetMemory() {
  static LinuxTargetMemory memory;
  return memory;
}

}  // namespace engine
