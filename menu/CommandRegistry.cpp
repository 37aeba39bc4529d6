#include "menu/CommandRegistry.h"

namespace menu {

void CommandRegistry::Register(CommandKey key, CommandHandler handler) {
  handlers_.insert_or_assign(std::move(key), std::move(handler));
}

void CommandRegistry::SetFallback(CommandFallback fallback) { fallback_ = std::move(fallback); }

bool CommandRegistry::Dispatch(const CommandKey& key) const {
  if (auto it = handlers_.find(key); it != handlers_.end() && it->second) {
    // A copy: the handler may pump messages, and a nested command may register anew.
    CommandHandler handler = it->second;
    handler();
    return true;
  }
  return fallback_ ? fallback_(key) : false;
}

}  // namespace menu
