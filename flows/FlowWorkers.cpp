/*
 * Runs flow bodies on job threads that share one stop request, and keeps a mutex-guarded set of
 * list names, so that a second claim on a held list fails until its release.
 */
#include "flows/FlowWorkers.h"

#include "ui/Ui.h"

namespace flows {

FlowWorkers::~FlowWorkers() {
  // Every worker refers to this object: each is waited for, its window calls answered.
  StopAll();
}

bool FlowWorkers::Start(std::function<void()> body) {
  if (Stopping()) return false;
  // A body handed to launch never enters jobs_, so StopAll and JoinAll do not wait for it.
  if (launch) {
    launch(std::move(body));
    return true;
  }
  return jobs_.Start(std::move(body));
}

void FlowWorkers::StopAll() {
  jobs_.RequestStop();
  jobs_.JoinPumping([this] { ui_.WaitPumping(10); });
}

void FlowWorkers::JoinAll() { jobs_.Join(); }

bool ListClaims::IsClaimed(std::string_view list) const {
  std::lock_guard lock(mutex_);
  return claimed_.contains(list);
}

bool ListClaims::TryClaim(std::string_view list) {
  std::lock_guard lock(mutex_);
  // Test and claim are one step under the lock: of two flows racing for a list, one gets true.
  return claimed_.emplace(list).second;
}

void ListClaims::Release(std::string_view list) {
  std::lock_guard lock(mutex_);
  // Releasing a name that is not claimed does nothing.
  if (auto it = claimed_.find(list); it != claimed_.end()) claimed_.erase(it);
}

}  // namespace flows
