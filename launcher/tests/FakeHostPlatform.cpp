#include "launcher/tests/FakeHostPlatform.h"

#include <algorithm>
#include <cctype>

namespace launcher {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::uint32_t FakeHostPlatform::FindProcessByName(std::string_view exeName, bool caseSensitive) {
  for (const auto& [id, name] : processes) {
    if (caseSensitive ? name == exeName : Lower(name) == Lower(exeName)) return id;
  }
  return 0;
}

bool FakeHostPlatform::KillProcess(std::uint32_t processId) {
  const auto it = std::find_if(processes.begin(), processes.end(),
                               [&](const auto& p) { return p.first == processId; });
  if (it == processes.end()) return false;
  processes.erase(it);
  killed.push_back(processId);
  std::erase_if(windows, [&](const auto& w) { return w.second.process == processId; });
  return true;
}

HostPlatform::Window FakeHostPlatform::FindWindowByTitlePart(std::string_view part) {
  for (const auto& [handle, w] : windows) {
    if (w.parent == 0 && w.title.find(part) != std::string::npos) return handle;
  }
  return 0;
}

HostPlatform::Window FakeHostPlatform::FindWindowByTitle(std::string_view title) {
  for (const auto& [handle, w] : windows) {
    if (w.parent == 0 && w.title == title) return handle;
  }
  return 0;
}

HostPlatform::Window FakeHostPlatform::SetParent(Window child, Window parent) {
  const auto it = windows.find(child);
  if (it == windows.end()) return 0;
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
  sent.push_back({window, std::string(name), payload});
  const auto it = windows.find(window);
  if (it == windows.end()) return host::HostReply::NoWindow;
  if (it->second.title != kHostTitle) return host::HostReply::NotRecognised;
  return hostHangs ? host::HostReply::TimedOut : host::HostReply::Recognised;
}

}  // namespace launcher
