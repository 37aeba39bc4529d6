#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ChangeNotes.h"

// What the run remembers of the changes made in each game, for as long as it runs (nothing
// is kept on disk): the current game's changes as they are made, and, once that game has
// ended, the ones offered to be made again in the next.
namespace reapply {

class ChangeMemory {
 public:
  struct Offered {
    catalogue::ChangeNote note;
    bool cameBack = false;
  };

  // The current game's change, in the order last made, each key once. A note of another
  // game than the one noted so far begins the next game (its end was not told).
  void Changed(catalogue::ChangeNote note);
  // Every change of the current game whose restore item that was.
  void Undone(const engine::Game& game, std::string_view restoreCaption, std::int64_t restoreCode);
  void Withdrawn(const engine::Game& game, const common::CommandKey& key);
  void CannotComeBack(const engine::Game& game, std::string name);
  // For the game ending now whatever game it was noted in.
  void CannotComeBack(std::string name);

  // The current game has ended. Its changes are offered, after those offered before that
  // have not come back yet (made last in an older game); a change made in both is offered
  // once, where it was made last. Gives how many of the ended game's own changes are among
  // them (0 for a game that changed nothing: a second end told for the same reload).
  std::size_t GameEnded();

  const std::vector<Offered>& offered() const { return offered_; }
  // The offered changes that have not come back yet, in order.
  std::vector<catalogue::ChangeNote> Pending() const;
  std::size_t PendingCount() const;
  // Whether the offered change with that key has come back into the current game.
  bool CameBack(const common::CommandKey& key) const;
  // What of the ended games cannot come back, not yet told; told once.
  const std::vector<std::string>& cannotComeBack() const { return cannotComeBack_; }
  std::vector<std::string> TakeCannotComeBack();

  const std::vector<catalogue::ChangeNote>& current() const { return current_; }
  // The game the current changes were made in (none yet: empty).
  const engine::Game& game() const { return game_; }

 private:
  // Whether a note of `game` belongs to the current game (it becomes so when none was noted).
  bool OfCurrentGame(const engine::Game& game);

  engine::Game game_;
  std::vector<catalogue::ChangeNote> current_;
  std::vector<std::string> currentCannot_;
  std::vector<Offered> offered_;
  std::vector<std::string> cannotComeBack_;
};

}  // namespace reapply
