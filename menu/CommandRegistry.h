#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "common/CommandKey.h"
#include "menu/CommandIds.h"

namespace menu {

using CommandHandler = std::function<void()>;
// Takes a command no handler was registered for; returns whether it handled it.
using CommandFallback = std::function<bool(const common::CommandKey&)>;
// Told of each command that was handled, after it ran.
using CommandObserver = std::function<void(const common::CommandKey&)>;

// Maps menu commands to what they do. Filled at start-up by the modules that own the
// actions; used on the window thread only.
class CommandRegistry {
 public:
  // A later registration for the same key replaces the earlier one.
  void Register(common::CommandKey key, CommandHandler handler);
  // The command that carries `id` in the menu tables.
  void Register(CommandId id, CommandHandler handler) { Register(KeyOf(id), std::move(handler)); }
  // Asked for every command without a handler of its own (e.g. the catalogue runner).
  void SetFallback(CommandFallback fallback);
  // Watches every dispatch, from the menu or elsewhere (the command finder keeps the
  // commands run last). The observer stays until RemoveObserver is given what this returns.
  int AddObserver(CommandObserver observer);
  void RemoveObserver(int id);

  bool Contains(const common::CommandKey& key) const { return handlers_.contains(key); }
  // Runs the command's handler, else the fallback. Returns false when nothing handled it;
  // an unknown command does nothing.
  bool Dispatch(const common::CommandKey& key) const;

 private:
  std::map<common::CommandKey, CommandHandler> handlers_;
  CommandFallback fallback_;
  int lastObserver_ = 0;
  std::vector<std::pair<int, CommandObserver>> observers_;
};

}  // namespace menu
