/*
 * Keeps the state of the command finder: the listed rows, the selected row and the recently run
 * commands. Setting a query rebuilds the rows as indexes into the command index and resets the
 * selection; moving, selecting and running then work on those rows. The index and the recent list
 * are held by reference and must outlive the finder.
 */
#include "finder/Finder.h"

#include <algorithm>

namespace finder {

void RecentCommands::Record(const common::CommandKey& key) {
  // Erasing first moves a repeated command to the front instead of listing it twice. One call adds
  // at most one key, so a single pop keeps the limit.
  std::erase(keys_, key);
  keys_.push_front(key);
  if (keys_.size() > kKept) keys_.pop_back();
}

Finder::Finder(const CommandIndex& index, const RecentCommands& recent, const menu::CommandRegistry* commands,
               Enabled enabled)
    : index_(index), recent_(recent), commands_(commands), enabled_(std::move(enabled)) {
  SetQuery("");
}

void Finder::SetQuery(std::string_view text) {
  const Query query(text);
  if (!query.empty()) {
    rows_ = index_.Match(query);
  } else {
    rows_.clear();
    std::vector<bool> listed(index_.commands().size(), false);
    for (const common::CommandKey& key : recent_.keys()) {
      // A recent command that the menu does not show gives -1 and is skipped.
      const int i = index_.Find(key);
      if (i < 0 || listed[i]) continue;
      rows_.push_back(i);
      listed[i] = true;
    }
    for (std::size_t i = 0; i < listed.size(); ++i)
      if (!listed[i]) rows_.push_back(static_cast<int>(i));
  }
  // The selection is a position in `rows_`, not a command index, so an old value would mean
  // nothing after a rebuild.
  selection_ = rows_.empty() ? -1 : 0;
}

void Finder::Move(int delta) {
  // std::clamp must not get an upper bound below its lower one, which an empty list would cause
  // (-1 against 0). With 5 rows, moving by 10 from row 3 ends at row 4.
  if (rows_.empty()) return;
  Select(std::clamp(selection_ + delta, 0, static_cast<int>(rows_.size()) - 1));
}

void Finder::Select(int row) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) selection_ = row;
}

bool Finder::IsEnabled(int row) const {
  // Also covers the selection of -1, which SelectedKey relies on.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  return !enabled_ || enabled_(command(row).key);
}

std::optional<common::CommandKey> Finder::SelectedKey() const {
  if (!IsEnabled(selection_)) return std::nullopt;
  return command(selection_).key;
}

std::optional<common::CommandKey> Finder::RunSelected() {
  std::optional<common::CommandKey> key = SelectedKey();
  // Without a registry the key is still returned, but nothing is dispatched. The run is not
  // recorded here either; that is left to the caller.
  if (key && commands_) commands_->Dispatch(*key);
  return key;
}

}  // namespace finder
