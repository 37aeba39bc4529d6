#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/CommandKey.h"
#include "engine/Game.h"

namespace catalogue {

// One change a command made in a game, told once it wrote something, so that the run can
// offer to make it again in the next page of the game.
struct ChangeNote {
  engine::Game game;
  // Which change it is; a later note with the same key replaces it. A menu command's own key,
  // or for a panel's button a key of its own (a path with no " > " in it).
  common::CommandKey key;
  // The restore item it added, when it added one: undoing that item undoes this change.
  std::optional<std::string> restoreCaption;
  std::int64_t restoreCode = -1;
  // Makes the change again in the current game with what the player chose or typed for it;
  // empty: its menu command, run as the menu runs it.
  std::function<void()> again;
};

// Told on the window thread by every command that changes the game, the restore and the
// value locks. Nothing here writes; the listener only keeps track.
class ChangeListener {
 public:
  virtual ~ChangeListener() = default;
  virtual void Changed(ChangeNote note) = 0;
  // The restore item (caption, code) of that game was undone and has left the list.
  virtual void Undone(const engine::Game& game, std::string_view restoreCaption, std::int64_t restoreCode) = 0;
  // The player took the change back another way (a lock stopped, a value put back).
  virtual void Withdrawn(const engine::Game& game, const common::CommandKey& key) = 0;
  // Something ran for that game that no command can make again in another page (its
  // addresses were found there, or it waits for the player); named when asked to bring back.
  virtual void CannotComeBack(const engine::Game& game, std::string name) = 0;
};

}  // namespace catalogue
