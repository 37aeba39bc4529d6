#pragma once
#include <atomic>
#include <cstdint>

#include "engine/Game.h"

namespace launcher {

// What the helper knows of its host, shared by the window thread and the embedding worker
// without locks: each value is one word, written whole. Window handles as numbers. The host's
// process is the current game's.
struct HostState {
  std::uint32_t TargetProcess() const { return games.Current().process; }
  // Every host found and every page load begins a new game here.
  engine::GameTracker& games = engine::ProgramGames();
  std::atomic<std::uintptr_t> commandWindow{0};   // where menu commands are sent
  std::atomic<std::uintptr_t> embeddedWindow{0};  // what the last embedding found; 0 = none
  std::atomic<std::uint32_t> embedPending{0};     // 1 = the next embedding pass embeds
};

// The program's one instance.
HostState& ProgramHostState();

}  // namespace launcher
