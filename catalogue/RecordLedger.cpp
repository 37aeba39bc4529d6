/*
 * Keeps, for each record list and address, the bytes last written there; one mutex guards all
 * three operations.
 */
#include "catalogue/RecordLedger.h"

namespace catalogue {

void RecordLedger::Note(std::string_view list, engine::TargetAddress address, std::shared_ptr<const engine::ByteString> written) {
  const std::lock_guard lock(mutex_);
  auto found = lists_.find(list);
  if (found == lists_.end()) found = lists_.emplace(std::string(list), decltype(lists_)::mapped_type{}).first;
  // A second note for an address replaces the first, so only the latest write is kept.
  found->second[address] = std::move(written);
}

std::optional<engine::ByteString> RecordLedger::Written(std::string_view list, engine::TargetAddress address) const {
  const std::lock_guard lock(mutex_);
  const auto found = lists_.find(list);
  if (found == lists_.end()) return std::nullopt;
  const auto entry = found->second.find(address);
  // A null pointer noted earlier counts as nothing known, just like a missing address.
  if (entry == found->second.end() || !entry->second) return std::nullopt;
  return *entry->second;
}

void RecordLedger::Forget(std::string_view list) {
  const std::lock_guard lock(mutex_);
  const auto found = lists_.find(list);
  if (found != lists_.end()) lists_.erase(found);
}

}  // namespace catalogue
