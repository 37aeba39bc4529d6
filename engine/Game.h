#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/TargetMemory.h"

namespace engine {

// The game an address was found in: the host process (its id and start time) and the page
// load it was found in. An address means something only in its own game; after a reload
// the same numbers name other objects, and after a restart another process.
struct Game {
  std::uint32_t process = 0;
  std::uint64_t started = 0;  // the system's creation time of the process, in its own units
  std::uint64_t load = 0;     // moved on by every page load and every new or re-found host
  bool operator==(const Game&) const = default;
  explicit operator bool() const { return process != 0; }
};

// Where a holder of addresses learns which game is the current one now; empty: the
// program's (CurrentGame below). Tests give their own.
using GameSource = std::function<Game()>;

// The program's current game, moved on by the launcher only. Shared by the window thread
// and every worker.
class GameTracker {
 public:
  Game Current() const;
  // Cheap enough for every read: a game's load number is never given to another game.
  bool IsCurrent(const Game& game) const { return game && game.load == currentLoad_.load(std::memory_order_acquire); }
  // A host found (or found again): a new game in that process; id 0 is no game at all.
  Game BeginHost(std::uint32_t process);
  Game BeginHost(std::uint32_t process, std::uint64_t started);
  // The page of the same host loaded again.
  Game NextPageLoad();
  // The host process has ended: when the current game is that process's, there is no game
  // from now on (true); a game of another host stays.
  bool EndHostGame(std::uint32_t process, std::uint64_t started);

  // What runs for a game and must stop with it: each step stops its part on the window
  // thread and says in a few words what it stopped (empty: nothing was running).
  using StopStep = std::function<std::string()>;
  // Returns what takes the step off again (RemoveStopStep).
  std::uint64_t OnGameEnd(StopStep step);
  void RemoveStopStep(std::uint64_t id);
  std::vector<std::string> StopForEndedGame() const;

 private:
  mutable std::mutex mutex_;
  Game current_;
  std::atomic<std::uint64_t> currentLoad_{0};
  std::uint64_t loads_ = 0;
  std::uint64_t lastStepId_ = 0;
  std::vector<std::pair<std::uint64_t, StopStep>> stopSteps_;
};

// Stop steps handed to a tracker for as long as this object lives: what a step stops may
// go with it.
class GameEndSteps {
 public:
  explicit GameEndSteps(GameTracker& games) : games_(games) {}
  ~GameEndSteps();
  GameEndSteps(const GameEndSteps&) = delete;
  GameEndSteps& operator=(const GameEndSteps&) = delete;

  void Add(GameTracker::StopStep step);

 private:
  GameTracker& games_;
  std::vector<std::uint64_t> ids_;
};

// The program's one tracker.
GameTracker& ProgramGames();

// The current game as `source` tells it (empty: the program's).
Game CurrentGame(const GameSource& source = {});
bool IsCurrentGame(const Game& game, const GameSource& source = {});

// The target's memory as seen from one game: the process opens only while that game is the
// current one, and every query, read and write of an ended game does nothing. Everything
// that holds addresses reads and writes through one of these.
class GameMemory final : public TargetMemory {
 public:
  GameMemory(TargetMemory& memory, Game game, GameSource source = {})
      : memory_(memory), game_(game), source_(std::move(source)) {}

  const Game& game() const { return game_; }
  const GameSource& source() const { return source_; }
  bool Current() const { return game_ && IsCurrentGame(game_, source_); }

  // Any other id than the game's opens nothing.
  ProcessHandle OpenProcess(std::uint32_t processId) override;
  bool VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) override;
  bool ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination, std::size_t count) override;
  bool WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source, std::size_t count) override;
  void CloseHandle(ProcessHandle handle) override { memory_.CloseHandle(handle); }
  std::uint32_t GetCurrentProcessId() override { return memory_.GetCurrentProcessId(); }
  bool EnableDebugPrivilege(std::uint32_t processId) override;
  int AddressBits() const override { return memory_.AddressBits(); }
  bool ConcurrentReads() const override { return memory_.ConcurrentReads(); }

 protected:
  bool SuspendProcess(std::uint32_t processId, bool suspend) override;

 private:
  TargetMemory& memory_;
  Game game_;
  GameSource source_;
};

}  // namespace engine
