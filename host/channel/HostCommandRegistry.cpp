/*
 * Keeps commands in a vector whose positions serve as their indexes; entries are only appended, so
 * an index stays valid. Register keeps names, message ids and handlers distinct, so a lookup
 * matches one entry at most.
 */
#include "host/channel/HostCommandRegistry.h"

#include <algorithm>

namespace host {

bool HostCommandRegistry::Register(std::string_view name, HostCommandHandler handler) {
  if (name.empty()) return false;
  const auto has = [&](auto predicate) {
    return std::any_of(entries_.begin(), entries_.end(), predicate);
  };
  if (has([&](const Entry& e) { return e.name == name; })) return false;
  const std::uint32_t id = idOf_(name);
  if (id == 0) return false;
  // Names differing only in letter case share an id, and Find would never reach the second one.
  if (has([&](const Entry& e) { return e.messageId == id; })) return false;
  if (has([&](const Entry& e) { return e.handler == handler; })) return false;
  entries_.push_back({id, std::string(name), handler, {}});
  return true;
}

std::optional<std::size_t> HostCommandRegistry::Find(std::uint32_t messageId) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].messageId == messageId) return i;
  }
  return std::nullopt;
}

engine::ByteString HostCommandRegistry::Payload(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return e.payload;
  }
  return {};
}

}  // namespace host
