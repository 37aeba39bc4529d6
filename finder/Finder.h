#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CommandKey.h"
#include "finder/CommandIndex.h"
#include "menu/CommandRegistry.h"

namespace finder {

// The commands run last, newest first, each once.
class RecentCommands {
 public:
  static constexpr std::size_t kKept = 10;
  void Record(const common::CommandKey& key);
  const std::deque<common::CommandKey>& keys() const { return keys_; }

 private:
  std::deque<common::CommandKey> keys_;
};

// What the "查找功能" window shows and does, without the window: the query, the listed
// commands, the selected row, and running the selected command through the menu's own
// dispatch. A command the menu greys out (`enabled` says false) is listed
// greyed and is not run, as the menu would not run it. The window thread only.
class Finder {
 public:
  using Enabled = std::function<bool(const common::CommandKey&)>;
  // `enabled` empty: every command can be run; `commands` null: the finder only lists.
  Finder(const CommandIndex& index, const RecentCommands& recent, const menu::CommandRegistry* commands,
         Enabled enabled = {});

  // Lists the matches of the text; an empty text lists the recent commands first, then
  // every other command in menu order. Selects the first row.
  void SetQuery(std::string_view text);
  const std::vector<int>& rows() const { return rows_; }
  const FinderCommand& command(int row) const { return index_.commands()[rows_[row]]; }
  int selection() const { return selection_; }
  // Whether the row's command can be run (false: it is shown greyed).
  bool IsEnabled(int row) const;
  // Up/Down and page keys; stays within the list.
  void Move(int delta);
  void Select(int row);
  // Runs the selected command; its key, or nothing when no row is selected or its command
  // is greyed out.
  std::optional<common::CommandKey> RunSelected();
  // The selected command when it can be run.
  std::optional<common::CommandKey> SelectedKey() const;

 private:
  const CommandIndex& index_;
  const RecentCommands& recent_;
  const menu::CommandRegistry* commands_;
  Enabled enabled_;
  std::vector<int> rows_;
  int selection_ = -1;
};

}  // namespace finder
