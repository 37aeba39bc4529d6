/*
 * Tracks which game is current and cuts off memory access for a game that is over. A tracker keeps
 * the game under its mutex and mirrors the load number in an atomic, so GameMemory can check it
 * without the lock before it forwards a call. Steps registered for a game's end run only when
 * StopForEndedGame is called; ending the host does not run them.
 */
#include "engine/Game.h"

#include "engine/TargetIdentity.h"

namespace engine {

Game GameTracker::Current() const {
  const std::lock_guard lock(mutex_);
  return current_;
}

Game GameTracker::BeginHost(std::uint32_t process) {
  // The identity is looked up before the lock is taken; when none is found, the start time is 0.
  const std::optional<ProcessIdentity> identity = process == 0 ? std::nullopt : CurrentIdentity(process);
  return BeginHost(process, identity ? identity->started : 0);
}

// Load numbers are never reused: a first host gets 1 and its reload 2; process 0 then publishes 0
// but leaves the counter at 2, so the next host gets 3.
Game GameTracker::BeginHost(std::uint32_t process, std::uint64_t started) {
  const std::lock_guard lock(mutex_);
  current_ = process == 0 ? Game{} : Game{process, started, ++loads_};
  currentLoad_.store(current_.load, std::memory_order_release);
  return current_;
}

Game GameTracker::NextPageLoad() {
  const std::lock_guard lock(mutex_);
  if (current_) current_.load = ++loads_;
  currentLoad_.store(current_.load, std::memory_order_release);
  return current_;
}

bool GameTracker::EndHostGame(std::uint32_t process, std::uint64_t started) {
  const std::lock_guard lock(mutex_);
  // The start time must match too, because the system can give an ended process's id to a new one.
  if (!current_ || current_.process != process || current_.started != started) return false;
  current_ = Game{};
  currentLoad_.store(0, std::memory_order_release);
  return true;
}

std::uint64_t GameTracker::OnGameEnd(StopStep step) {
  const std::lock_guard lock(mutex_);
  stopSteps_.emplace_back(++lastStepId_, std::move(step));
  return lastStepId_;
}

void GameTracker::RemoveStopStep(std::uint64_t id) {
  const std::lock_guard lock(mutex_);
  std::erase_if(stopSteps_, [id](const auto& step) { return step.first == id; });
}

std::vector<std::string> GameTracker::StopForEndedGame() const {
  std::vector<StopStep> steps;
  {
    // Steps are copied out and run unlocked, since one that calls back into the tracker would
    // deadlock on this non-recursive mutex.
    const std::lock_guard lock(mutex_);
    for (const auto& [id, step] : stopSteps_) steps.push_back(step);
  }
  std::vector<std::string> stopped;
  for (const StopStep& step : steps) {
    std::string what = step();
    if (!what.empty()) stopped.push_back(std::move(what));
  }
  return stopped;
}

// The tracker is held by reference, so it must outlive this object.
GameEndSteps::~GameEndSteps() {
  for (std::uint64_t id : ids_) games_.RemoveStopStep(id);
}

void GameEndSteps::Add(GameTracker::StopStep step) { ids_.push_back(games_.OnGameEnd(std::move(step))); }

GameTracker& ProgramGames() {
  static GameTracker tracker;
  return tracker;
}

Game CurrentGame(const GameSource& source) { return source ? source() : ProgramGames().Current(); }

bool IsCurrentGame(const Game& game, const GameSource& source) {
  // A given source is compared on all three fields, the program's tracker on the load number
  // alone.
  return source ? game && source() == game : ProgramGames().IsCurrent(game);
}

ProcessHandle GameMemory::OpenProcess(std::uint32_t processId) {
  if (processId != game_.process || !Current()) return 0;
  return memory_.OpenProcess(processId);
}

bool GameMemory::VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) {
  // Checked on every call, as the game may end while a handle is open.
  return Current() && memory_.VirtualQueryEx(handle, address, region);
}

bool GameMemory::ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination, std::size_t count) {
  return Current() && memory_.ReadProcessMemory(handle, address, destination, count);
}

bool GameMemory::WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source, std::size_t count) {
  return Current() && memory_.WriteProcessMemory(handle, address, source, count);
}

bool GameMemory::EnableDebugPrivilege(std::uint32_t processId) {
  return Current() && memory_.EnableDebugPrivilege(processId);
}

bool GameMemory::SuspendProcess(std::uint32_t processId, bool suspend) {
  // A resume always goes through: a process paused for a search must never stay paused.
  if (processId != game_.process || (suspend && !Current())) return false;
  return memory_.SetTargetSuspended(processId, suspend);
}

}  // namespace engine
