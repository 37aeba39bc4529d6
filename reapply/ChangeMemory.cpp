/*
 * Keeps two lists of change notes: those of the running game and those offered from ended games.
 * Each new note replaces the current one with its key and marks a matching offer as come back.
 * When a game ends, its notes join the offers that are still pending, and the names noted as
 * unable to return become ready to be told. Notes tied to a different game than the current one
 * are ignored, except by Changed, which switches to that game.
 */
#include "reapply/ChangeMemory.h"

#include <algorithm>
#include <utility>

namespace reapply {

namespace {

void AddOnce(std::vector<std::string>& names, std::string name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

}  // namespace

bool ChangeMemory::OfCurrentGame(const engine::Game& game) {
  if (!game) return false;
  if (!game_) game_ = game;
  return game == game_;
}

void ChangeMemory::Changed(catalogue::ChangeNote note) {
  if (!note.game) return;
  // Ending the old game first moves its notes into offered_, so the loop below can mark one with
  // this same key as come back.
  if (game_ && note.game != game_) GameEnded();
  game_ = note.game;
  std::erase_if(current_, [&](const catalogue::ChangeNote& made) { return made.key == note.key; });
  for (Offered& offered : offered_)
    if (offered.note.key == note.key) offered.cameBack = true;
  current_.push_back(std::move(note));
}

void ChangeMemory::Undone(const engine::Game& game, std::string_view restoreCaption, std::int64_t restoreCode) {
  if (!OfCurrentGame(game)) return;
  // The offer's cameBack mark stays set, so a change brought back and then undone is not offered
  // again.
  std::erase_if(current_, [&](const catalogue::ChangeNote& made) {
    return made.restoreCaption && *made.restoreCaption == restoreCaption && made.restoreCode == restoreCode;
  });
}

void ChangeMemory::Withdrawn(const engine::Game& game, const common::CommandKey& key) {
  if (!OfCurrentGame(game)) return;
  std::erase_if(current_, [&](const catalogue::ChangeNote& made) { return made.key == key; });
}

void ChangeMemory::CannotComeBack(const engine::Game& game, std::string name) {
  if (OfCurrentGame(game)) AddOnce(currentCannot_, std::move(name));
}

// Needs no game, so it works even when none has been noted.
void ChangeMemory::CannotComeBack(std::string name) { AddOnce(currentCannot_, std::move(name)); }

std::size_t ChangeMemory::GameEnded() {
  std::vector<Offered> next;
  for (Offered& offered : offered_) {
    if (offered.cameBack) continue;
    const bool madeSince = std::any_of(current_.begin(), current_.end(),
                                       [&](const catalogue::ChangeNote& made) { return made.key == offered.note.key; });
    if (!madeSince) next.push_back(std::move(offered));
  }
  const std::size_t ended = current_.size();
  // With A and B offered, then B and C made, the new offer is A, B, C and the result is 2.
  for (catalogue::ChangeNote& made : current_) next.push_back(Offered{std::move(made)});
  offered_ = std::move(next);
  current_.clear();
  // With no game held, the next note's game is adopted as current.
  game_ = {};
  for (std::string& name : currentCannot_) AddOnce(cannotComeBack_, std::move(name));
  currentCannot_.clear();
  return ended;
}

std::vector<catalogue::ChangeNote> ChangeMemory::Pending() const {
  std::vector<catalogue::ChangeNote> pending;
  for (const Offered& offered : offered_)
    if (!offered.cameBack) pending.push_back(offered.note);
  return pending;
}

std::size_t ChangeMemory::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(offered_.begin(), offered_.end(), [](const Offered& offered) { return !offered.cameBack; }));
}

bool ChangeMemory::CameBack(const common::CommandKey& key) const {
  return std::any_of(offered_.begin(), offered_.end(),
                     [&](const Offered& offered) { return offered.cameBack && offered.note.key == key; });
}

std::vector<std::string> ChangeMemory::TakeCannotComeBack() { return std::exchange(cannotComeBack_, {}); }

}  // namespace reapply
