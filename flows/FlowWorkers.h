#pragma once
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "common/Jobs.h"

namespace ui {
class Ui;
}

namespace flows {

// The threads of the flows that wait for the player in message boxes. Started on the
// window thread; each body tests Stopping() between its steps and ends on the request.
class FlowWorkers {
 public:
  explicit FlowWorkers(ui::Ui& ui) : ui_(ui) {}
  // Stops every worker and waits for it as StopAll does (made and ended on the window
  // thread): none outlives the object it refers to.
  ~FlowWorkers();
  FlowWorkers(const FlowWorkers&) = delete;
  FlowWorkers& operator=(const FlowWorkers&) = delete;

  // Runs the body on a thread of its own; false once the workers have been stopped.
  bool Start(std::function<void()> body);
  bool Stopping() const { return jobs_.StopRequested(); }
  // Waits, or less when the stop is requested; false when it was.
  bool Sleep(int milliseconds) { return jobs_.Sleep(milliseconds); }
  // Requests the stop and waits, with the window thread's messages handled (a worker may
  // be inside a window call), until every worker has ended.
  void StopAll();
  // Waits for every worker started so far (tests).
  void JoinAll();

  // Tests: takes the bodies instead of threads, to run them when they choose.
  std::function<void(std::function<void()>)> launch;

 private:
  ui::Ui& ui_;
  common::Jobs jobs_{"a flow worker"};
};

// Record lists that one flow at a time may fill and put back.
class ListClaims {
 public:
  bool IsClaimed(std::string_view list) const;
  bool TryClaim(std::string_view list);
  void Release(std::string_view list);

 private:
  mutable std::mutex mutex_;
  std::set<std::string, std::less<>> claimed_;
};

}  // namespace flows
