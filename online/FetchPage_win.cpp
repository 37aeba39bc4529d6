#include "online/FetchPage.h"

#include <windows.h>
#include <wininet.h>

#include "engine/Gbk.h"
#include "online/CookieMerge.h"
#include "online/RequestHeaders.h"
#include "online/ResponseHeaders.h"
#include "online/UrlTarget.h"

namespace {

class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
  ~InternetHandle() {
    if (handle_) InternetCloseHandle(handle_);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  HINTERNET get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HINTERNET handle_;
};

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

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
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, buffer.data(), &bytes, nullptr)) {
      buffer.resize(bytes / sizeof(wchar_t));
      if (buffer.find_first_not_of(L"\r\n") == std::wstring::npos) return {};
      return Utf8(buffer);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    buffer.assign(bytes / sizeof(wchar_t) + 1, L'\0');
  }
  return {};
}

}  // namespace

std::string FetchPage(std::string_view url) {
  FetchExchange exchange;
  return FetchPage(url, exchange);
}

std::string FetchPage(std::string_view url, FetchExchange& exchange) {
  const bool post = exchange.method == 1;
  const std::wstring agent = Wide(UserAgentFor(exchange.extraHeaders));
  InternetHandle session(exchange.proxy.empty()
                             ? InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)
                             : InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_PROXY,
                                             Wide("http=" + exchange.proxy).c_str(), L"", 0));
  if (!session) return {};

  const auto target = SplitUrl(url);
  if (!target) return {};
  InternetHandle connection(InternetConnectW(session.get(), Wide(target->host).c_str(), target->port, L"", L"",
                                             INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return {};

  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE;
  if (exchange.cookies) flags |= INTERNET_FLAG_NO_COOKIES;
  if (exchange.noRedirect) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
  flags |= target->secure ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  InternetHandle request(HttpOpenRequestW(connection.get(), post ? L"POST" : L"GET", Wide(target->object).c_str(),
                                          L"HTTP/1.1", nullptr, nullptr, flags, 0));
  if (!request) return {};

  exchange.extraHeaders = CompleteRequestHeaders(exchange.extraHeaders, url, exchange.cookies.value_or(""));
  const std::wstring headers = Wide(exchange.extraHeaders);
  if (post) {
    if (exchange.formBytes.empty()) exchange.formBytes = GbkText(exchange.formText);
    HttpSendRequestW(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()), exchange.formBytes.data(),
                     static_cast<DWORD>(exchange.formBytes.size()));
  } else {
    HttpSendRequestW(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()), nullptr, 0);
  }
  // A failed send shows as an empty body and no headers.
  std::string body = ReadBody(request.get());
  exchange.headersOut = ReadRawHeaders(request.get());

  const ResponseHeaderScan scan = ScanResponseHeaders(exchange.headersOut);
  exchange.cookiesOut = scan.cookies;
  if (exchange.cookies) MergeCookies(*exchange.cookies, exchange.cookiesOut);
  exchange.locationOut = scan.location && !scan.location->empty() ? *scan.location : exchange.headersOut;
  return body;
}
