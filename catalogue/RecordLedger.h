#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ByteString.h"

namespace catalogue {

// What a recorded pass wrote at each address of each record list. A restore compares it
// with the bytes there now, so it never writes an old item code over whatever the game has
// since put at a reused address. Addresses no longer in their list are never asked for.
class RecordLedger {
 public:
  void Note(std::string_view list, engine::TargetAddress address, std::shared_ptr<const engine::ByteString> written);
  std::optional<engine::ByteString> Written(std::string_view list, engine::TargetAddress address) const;
  // Forgets one list (it has been emptied).
  void Forget(std::string_view list);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::unordered_map<engine::TargetAddress, std::shared_ptr<const engine::ByteString>>, std::less<>> lists_;
};

}  // namespace catalogue
