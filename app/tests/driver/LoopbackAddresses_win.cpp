// The test program's addresses: every one on the loopback server whose port its command
// line names ("--loopback-port N"), with "--release-page NAME" as the download page and
// "--game-page NAME" as the game page (else the build's). Without a port every address but
// the game page is empty. Only the test program links this file.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/BuildSettings.h"
#include "app/MainAddresses.h"

namespace app {
namespace {

bool IsPort(const std::wstring& text) {
  if (text.empty() || text.size() > 5) return false;
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  const long port = std::stol(text);
  return port > 0 && port < 65536;
}

bool IsPageName(const std::wstring& text) {
  if (text.empty() || text.size() > 32) return false;
  for (wchar_t c : text)
    if (!((c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-')) return false;
  return true;
}

std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

WebAddresses ProgramAddresses() {
  std::wstring port;
  std::wstring page = L"current";
  std::wstring gamePage;
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; argv && i + 1 < argc; ++i) {
    const std::wstring name = argv[i];
    if (name == L"--loopback-port" && IsPort(argv[i + 1])) port = argv[i + 1];
    if (name == L"--release-page" && IsPageName(argv[i + 1])) page = argv[i + 1];
    if (name == L"--game-page" && IsPageName(argv[i + 1])) gamePage = argv[i + 1];
  }
  if (argv) LocalFree(argv);

  WebAddresses a;
  a.releaseVersion = settings::kReleaseVersion;
  a.gamePage = settings::kGamePageUrl;
  if (port.empty()) return a;
  const std::string base = "http://127.0.0.1:" + Ascii(port);
  a.group = base + "/group?_wv=1027&k=test";
  a.chat = base + "/msgrd?v=3&uin=1";
  a.site = base + "/";
  a.download = base + "/" + Ascii(page);
  a.counter = base;
  a.counterSiteId = "lanche-test";
  a.stats = base + "/CNZZcsfz.html";
  if (!gamePage.empty()) a.gamePage = base + "/" + Ascii(gamePage);
  return a;
}

}  // namespace app
