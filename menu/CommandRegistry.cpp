/*
 * Keeps one handler per command key and runs it on dispatch, or asks the fallback when there is
 * none; observers hear of a command only after it was handled, in the order they were added.
 */
#include "menu/CommandRegistry.h"

namespace menu {

void CommandRegistry::Register(common::CommandKey key, CommandHandler handler) {
  handlers_.insert_or_assign(std::move(key), std::move(handler));
}

void CommandRegistry::SetFallback(CommandFallback fallback) { fallback_ = std::move(fallback); }

int CommandRegistry::AddObserver(CommandObserver observer) {
  // Ids start at 1 and are not reused after a removal.
  observers_.emplace_back(++lastObserver_, std::move(observer));
  return lastObserver_;
}

void CommandRegistry::RemoveObserver(int id) {
  std::erase_if(observers_, [id](const auto& observer) { return observer.first == id; });
}

bool CommandRegistry::Dispatch(const common::CommandKey& key) const {
  bool handled = false;
  // An empty handler counts as none, so its key goes to the fallback.
  if (auto it = handlers_.find(key); it != handlers_.end() && it->second) {
    // A copy: the handler may pump messages, and a nested command may register anew.
    CommandHandler handler = it->second;
    handler();
    handled = true;
  } else {
    handled = fallback_ ? fallback_(key) : false;
  }
  if (handled)
    for (const auto& [id, observer] : observers_) observer(key);
  return handled;
}

}  // namespace menu
