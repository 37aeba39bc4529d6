/*
 * Breaks a page address into host, port, object and scheme. SplitUrl searches a lower-cased copy
 * but cuts the object from the address as given, so the host is folded while path and query keep
 * their case.
 */
#include "online/UrlTarget.h"

#include <algorithm>

namespace online {

namespace {

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

// Five digits at most keep value within 99999, so it can't overflow before the range check turns
// down 0 and 65536 upwards.
std::optional<std::uint16_t> ParsePort(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<UrlTarget> SplitUrl(std::string_view url) {
  constexpr std::string_view kHttps = "https://";
  constexpr std::string_view kHttp = "http://";

  std::string given(url);
  // Folding ASCII keeps the length, so an offset found in lower also fits given. Any insertion
  // must go into both, or the object would be cut at the wrong place.
  std::string lower = LowerAscii(given);
  UrlTarget target{};
  std::size_t authorityStart;
  if (lower.starts_with(kHttps)) {
    target.secure = true;
    authorityStart = kHttps.size();
  } else {
    std::size_t http = lower.find(kHttp);
    if (http == std::string::npos) {
      given.insert(0, kHttp);
      lower.insert(0, kHttp);
      http = 0;
    }
    authorityStart = http + kHttp.size();
  }

  // A query or fragment may follow the host directly ("http://h?x=1").
  std::size_t authorityEnd = lower.find_first_of("/?#", authorityStart);
  if (authorityEnd == std::string::npos) authorityEnd = lower.size();
  const std::string_view authority = std::string_view(lower).substr(authorityStart, authorityEnd - authorityStart);

  const std::size_t firstColon = authority.find(':');
  target.host = std::string(authority.substr(0, firstColon));
  if (target.host.empty()) return std::nullopt;
  target.port = target.secure ? 443 : 80;
  if (firstColon != std::string_view::npos) {
    const std::string_view portText = authority.substr(authority.rfind(':') + 1);
    if (!portText.empty()) {
      auto port = ParsePort(portText);
      if (!port) return std::nullopt;
      target.port = *port;
    }
  }

  // The fragment belongs to the browser and is never sent.
  std::string_view rest = std::string_view(given).substr(authorityEnd);
  rest = rest.substr(0, rest.find('#'));
  if (!rest.starts_with('/')) target.object.push_back('/');
  target.object += rest;
  return target;
}

}  // namespace online
