#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace online {

// Where a request goes: the parts WinINet wants from a page address.
struct UrlTarget {
  std::string host;    // lower case, without port
  std::uint16_t port;  // explicit port, else 443 for https and 80 otherwise
  std::string object;  // path and query as written, at least "/"
  bool secure;         // the address starts with "https://"
};

// Splits a page address. An address without "http://" or "https://" in front is read from
// its first "http://", or, when it has none, as if "http://" stood in front. Nothing when
// the host is empty or the port is not a number from 1 to 65535.
std::optional<UrlTarget> SplitUrl(std::string_view url);

}  // namespace online
