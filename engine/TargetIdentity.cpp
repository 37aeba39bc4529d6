#include "engine/TargetIdentity.h"

#include <mutex>

namespace engine {

namespace {

struct Pin {
  std::mutex mutex;
  std::optional<ProcessIdentity> identity;
};

Pin& ThePin() {
  static Pin pin;
  return pin;
}

}  // namespace

void PinTargetIdentity(std::uint32_t id) {
  const std::optional<ProcessIdentity> identity = id == 0 ? std::nullopt : CurrentIdentity(id);
  if (identity) {
    PinTargetIdentity(*identity);
  } else {
    ForgetTargetIdentity();
  }
}

void PinTargetIdentity(const ProcessIdentity& identity) {
  Pin& pin = ThePin();
  const std::lock_guard lock(pin.mutex);
  pin.identity = identity;
}

void ForgetTargetIdentity() {
  Pin& pin = ThePin();
  const std::lock_guard lock(pin.mutex);
  pin.identity.reset();
}

bool MatchesPinnedIdentity(std::uint32_t id, const std::optional<ProcessIdentity>& now) {
  Pin& pin = ThePin();
  const std::lock_guard lock(pin.mutex);
  if (!pin.identity || pin.identity->id != id) return true;
  return now && *now == *pin.identity;
}

}  // namespace engine
