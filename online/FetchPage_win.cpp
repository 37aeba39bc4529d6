/*
 * Performs one blocking page request through WinINet: session, connection and request are opened
 * in turn, then headers and body are sent and the answer is read. Any failure before sending
 * returns an empty text and leaves the exchange untouched. After that the exchange receives the
 * headers sent, the raw response headers, the cookies and the redirect target, all but the first
 * taken from the response headers.
 */
#include "online/FetchPage.h"

#include <windows.h>
#include <wininet.h>

#include "engine/Gbk.h"
#include "online/CookieMerge.h"
#include "online/RequestHeaders.h"
#include "online/ResponseHeaders.h"
#include "online/UrlTarget.h"
#include "common/win/Owned.h"
#include "common/win/WideText.h"

namespace online {

namespace {


// Reads until a call fails or gives 0 bytes, so a connection that breaks midway still returns what
// had arrived.
std::string ReadBody(HINTERNET request) {
  std::string body;
  char chunk[1024];
  DWORD read = 0;
  while (InternetReadFile(request, chunk, sizeof chunk, &read) && read > 0) body.append(chunk, read);
  return body.substr(0, body.find('\0'));
}

// The raw headers whatever their length; empty when no response came (Wine then gives a
// bare line end).
std::string ReadRawHeaders(HINTERNET request) {
  std::wstring buffer(2500, L'\0');
  // The first try has room for 2500 characters. If that is too little, bytes holds the size
  // needed, and the second try uses a buffer of that size.
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, buffer.data(), &bytes, nullptr)) {
      // On success bytes leaves out the terminating zero, so the string ends with the last header
      // character.
      buffer.resize(bytes / sizeof(wchar_t));
      if (buffer.find_first_not_of(L"\r\n") == std::wstring::npos) return {};
      return win::Narrow(buffer);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    buffer.assign(bytes / sizeof(wchar_t) + 1, L'\0');
  }
  return {};
}

}  // namespace

std::string FetchPage(std::string_view url) {
  // A default exchange means GET, no proxy, and cookies handled by the system's store.
  FetchExchange exchange;
  return FetchPage(url, exchange);
}

std::string FetchPage(std::string_view url, FetchExchange& exchange) {
  const bool post = exchange.method == 1;
  // Taken before the header text is completed below, since the session needs its agent name when
  // it is opened.
  const std::wstring agent = win::Widen(UserAgentFor(exchange.extraHeaders));
  win::InternetHandle session(exchange.proxy.empty()
                             ? InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)
                             : InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_PROXY,
                                             win::Widen("http=" + exchange.proxy).c_str(), L"", 0));
  if (!session) return {};

  const auto target = SplitUrl(url);
  if (!target) return {};
  win::InternetHandle connection(InternetConnectW(session.Get(), win::Widen(target->host).c_str(), target->port, L"", L"",
                                             INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return {};

  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE;
  if (exchange.cookies) flags |= INTERNET_FLAG_NO_COOKIES;
  if (exchange.noRedirect) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
  // A plain HTTP request may follow a redirect to HTTPS; without this flag WinINet would stop
  // there with an error.
  flags |= target->secure ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  win::InternetHandle request(HttpOpenRequestW(connection.Get(), post ? L"POST" : L"GET", win::Widen(target->object).c_str(),
                                          L"HTTP/1.1", nullptr, nullptr, flags, 0));
  if (!request) return {};

  // The first change to the exchange, placed after the last early return.
  exchange.extraHeaders = CompleteRequestHeaders(exchange.extraHeaders, url, exchange.cookies.value_or(""));
  const std::wstring headers = win::Widen(exchange.extraHeaders);
  if (post) {
    // The bytes stay in the exchange, so a caller who reuses it with a new formText must clear
    // formBytes first.
    if (exchange.formBytes.empty()) exchange.formBytes = engine::GbkText(exchange.formText);
    HttpSendRequestW(request.Get(), headers.c_str(), static_cast<DWORD>(headers.size()), exchange.formBytes.data(),
                     static_cast<DWORD>(exchange.formBytes.size()));
  } else {
    HttpSendRequestW(request.Get(), headers.c_str(), static_cast<DWORD>(headers.size()), nullptr, 0);
  }
  // A failed send shows as an empty body and no headers.
  std::string body = ReadBody(request.Get());
  exchange.headersOut = ReadRawHeaders(request.Get());

  const ResponseHeaderScan scan = ScanResponseHeaders(exchange.headersOut);
  exchange.cookiesOut = scan.cookies;
  // Also strips the blanks from cookiesOut, which keeps them when no cookies were given.
  if (exchange.cookies) MergeCookies(*exchange.cookies, exchange.cookiesOut);
  exchange.locationOut = scan.location && !scan.location->empty() ? *scan.location : exchange.headersOut;
  return body;
}

}  // namespace online
