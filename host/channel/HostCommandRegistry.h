#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ByteString.h"

namespace host {

// What a handler says of the command once it has run; the sender reads it from its reply byte.
enum class HostAnswer {
  Done,         // carried out
  Refused,      // what the command carried cannot be done (a payload that does not parse, a value out of range)
  Unavailable,  // this host cannot carry the command out at all
};

// A command handler takes nothing and answers how it went; it fetches its argument with the
// payload lookup. Plain function pointers so that one handler can be recognised under a
// second name.
using HostCommandHandler = HostAnswer (*)();

// Turns a command name into the system-wide message id for it (0 on failure). The system
// gives one id for names that differ only in letter case.
using HostMessageIdSource = std::function<std::uint32_t(std::string_view name)>;

// The host's commands, in registration order: message id, name, handler, last payload.
class HostCommandRegistry {
 public:
  explicit HostCommandRegistry(HostMessageIdSource idOf) : idOf_(std::move(idOf)) {}

  // False for an empty name, a name already registered, a failed or shared message id, or a
  // handler already registered under another name; a refused registration leaves nothing.
  bool Register(std::string_view name, HostCommandHandler handler);

  // Index of the first entry with this message id.
  std::optional<std::size_t> Find(std::uint32_t messageId) const;

  void StorePayload(std::size_t index, engine::ByteString payload) { entries_[index].payload = std::move(payload); }
  HostCommandHandler Handler(std::size_t index) const { return entries_[index].handler; }

  // A copy of the last payload received for the name; empty when unknown or none yet.
  engine::ByteString Payload(std::string_view name) const;

  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint32_t messageId;
    std::string name;
    HostCommandHandler handler;
    engine::ByteString payload;
  };
  HostMessageIdSource idOf_;
  std::vector<Entry> entries_;
};

}  // namespace host
