#include "flows/FlowWorkers.h"

#include <chrono>

#include "ui/Ui.h"

namespace flows {

FlowWorkers::~FlowWorkers() {
  // Every worker refers to this object: each is waited for, its window calls answered.
  StopAll();
}

bool FlowWorkers::Start(std::function<void()> body) {
  if (Stopping()) return false;
  if (launch) {
    launch(std::move(body));
    return true;
  }
  JoinFinished();
  auto done = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({std::thread([body = std::move(body), done] {
                        try {
                          body();
                        } catch (...) {
                          // nothing crosses the thread's edge
                        }
                        done->store(true);
                      }),
                      done});
  return true;
}

bool FlowWorkers::Stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

bool FlowWorkers::Sleep(int milliseconds) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
  return !stopping_;
}

void FlowWorkers::StopAll() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (Worker& w : workers_) {
    while (!w.done->load()) ui_.WaitPumping(10);
  }
  JoinFinished();
}

void FlowWorkers::JoinAll() {
  for (Worker& w : workers_) w.thread.join();
  workers_.clear();
}

void FlowWorkers::JoinFinished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

bool ListClaims::IsClaimed(std::string_view list) const {
  std::lock_guard lock(mutex_);
  return claimed_.contains(list);
}

bool ListClaims::TryClaim(std::string_view list) {
  std::lock_guard lock(mutex_);
  return claimed_.emplace(list).second;
}

void ListClaims::Release(std::string_view list) {
  std::lock_guard lock(mutex_);
  if (auto it = claimed_.find(list); it != claimed_.end()) claimed_.erase(it);
}

}  // namespace flows
