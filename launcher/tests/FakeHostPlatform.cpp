/*
 * Answers the launcher's platform calls from the fake's lists: queries read `processes` and
 * `windows`, while actions change them and log what was asked in `ended`, `killed` or `sent`. Both
 * ways of ending a process go through RemoveProcess, so its windows vanish at once but its
 * watchers wait in `threads` until RunThreads. Flags set by a test choose the failing answers.
 */
#include "launcher/tests/FakeHostPlatform.h"

#include <algorithm>
#include <cctype>

namespace launcher {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a signed char holds for bytes above 127,
  // hence the inner cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<HostProcess> FakeHostPlatform::StartHostFile() {
  ++startCalls;
  if (!hostFileWritten) return std::nullopt;
  if (startWithoutWindow) return AddProcess(true);
  return AddHost();
}

std::vector<HostProcess> FakeHostPlatform::RunningHostsOfFile() {
  std::vector<HostProcess> hosts;
  // The flag alone is not enough: a process added with `ofHostFile` under another name is left
  // out.
  for (const FakeProcess& p : processes)
    if (p.ofHostFile && p.name == kHostFileName) hosts.push_back({p.id, p.started});
  return hosts;
}

bool FakeHostPlatform::EndHost(const HostProcess& host, int milliseconds) {
  ended.push_back({host, milliseconds});
  // A host that stays keeps its process and windows, and no watcher is queued; the request is
  // logged either way.
  if (hostsStayOnEnd) return false;
  RemoveProcess(host.id);
  return true;
}

std::uint32_t FakeHostPlatform::FindProcessByName(std::string_view exeName, bool caseSensitive) {
  for (const FakeProcess& p : processes) {
    if (caseSensitive ? p.name == exeName : Lower(p.name) == Lower(exeName)) return p.id;
  }
  return 0;
}

bool FakeHostPlatform::KillProcess(std::uint32_t processId) {
  // Unlike EndHost, an id that is not running gives false and leaves no log entry.
  if (!Running(processId)) return false;
  RemoveProcess(processId);
  killed.push_back(processId);
  return true;
}

std::vector<HostPlatform::WindowFacts> FakeHostPlatform::TopLevelWindows() {
  std::vector<WindowFacts> out;
  // The map runs by ascending handle, so the result is front to back: 0x1FF0 comes before 0x2000.
  for (const auto& [handle, w] : windows)
    if (w.parent == 0) out.push_back({handle, w.process, w.className, w.title});
  return out;
}

// Parent 0 marks a top-level window here, so asking for the children of 0 gives nothing rather
// than all of those.
std::vector<HostPlatform::WindowFacts> FakeHostPlatform::ChildWindows(Window parent) {
  std::vector<WindowFacts> out;
  for (const auto& [handle, w] : windows)
    if (parent != 0 && w.parent == parent) out.push_back({handle, w.process, w.className, w.title});
  return out;
}

std::optional<HostPlatform::WindowFacts> FakeHostPlatform::DescribeWindow(Window window) {
  const auto it = windows.find(window);
  if (it == windows.end()) return std::nullopt;
  return WindowFacts{window, it->second.process, it->second.className, it->second.title};
}

HostPlatform::Window FakeHostPlatform::SetParent(Window child, Window parent) {
  const auto it = windows.find(child);
  if (it == windows.end()) return 0;
  // A top-level window reports kDesktop as its previous parent, which leaves 0 to mean only that
  // the child does not exist.
  const Window previous = it->second.parent ? it->second.parent : kDesktop;
  it->second.parent = parent;
  return previous;
}

void FakeHostPlatform::MoveWindow(Window window, int left, int top, int width, int height) {
  if (const auto it = windows.find(window); it != windows.end()) {
    it->second.rect = {left, top, left + width, top + height};
  }
}

std::optional<HostPlatform::Rect> FakeHostPlatform::WindowRect(Window window) {
  if (const auto it = windows.find(window); it != windows.end()) return it->second.rect;
  return std::nullopt;
}

host::HostReply FakeHostPlatform::SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) {
  // Logged before any check, so a test also sees commands that failed. The title is tested before
  // `hostHangs`: a window with another title answers NotRecognised even while hosts hang.
  sent.push_back({window, std::string(name), payload});
  const auto it = windows.find(window);
  if (it == windows.end()) return host::HostReply::NoWindow;
  if (it->second.title != kHostTitle) return host::HostReply::NotRecognised;
  if (hostHangs) return host::HostReply::TimedOut;
  const auto answer = answers.find(name);
  return answer == answers.end() ? host::HostReply::Recognised : answer->second;
}

}  // namespace launcher
