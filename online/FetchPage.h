#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/ByteString.h"

namespace online {

// Everything beyond the address that a page request can take and give back. Fields marked
// in/out are read before the request and updated after it; none is changed when the
// request cannot be set up.
struct FetchExchange {
  int method = 0;                      // 1 = POST, anything else = GET
  std::string formText;                // POST body when formBytes is empty
  std::optional<std::string> cookies;  // in/out: cookies to send; when given (even empty) the
                                       // system's own cookie store is not used and the
                                       // response's cookies are merged into it
  std::string cookiesOut;              // out: cookies the response set
  std::string extraHeaders;            // in/out: header lines separated by CR LF; receives
                                       // the full header text that was sent
  std::string locationOut;             // out: redirect target, else the raw response headers
  bool noRedirect = false;             // true: do not follow redirects
  engine::ByteString formBytes;        // in/out: POST body; filled from formText when empty
  std::string proxy;                   // "host:port"; when not empty requests go through it
  std::string headersOut;              // out: raw response headers, lines ending in CR LF
};

// Requests a page over HTTP or HTTPS and blocks until its whole body is read. Returns the
// body's bytes as the server sent them (the page's own encoding), cut at the first zero
// byte; the empty text when the request cannot be set up or nothing was read. A plain GET
// with the default headers.
std::string FetchPage(std::string_view url);
std::string FetchPage(std::string_view url, FetchExchange& exchange);

}  // namespace online
