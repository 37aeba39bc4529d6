#include "engine/SystemTarget.h"
#include "engine/WindowsTargetMemory.h"

namespace engine {

TargetMemory& SystemTargetMemory() {
  static WindowsTargetMemory memory;
  return memory;
}

}  // namespace engine
