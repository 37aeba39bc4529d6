#include "engine/TargetIdentity.h"

#include <windows.h>

#include "common/win/Owned.h"
#include "engine/WindowsTargetMemory.h"

namespace engine {

std::optional<ProcessIdentity> IdentityOfProcess(void* process, std::uint32_t id) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(static_cast<HANDLE>(process), &created, &exited, &kernel, &user)) return std::nullopt;
  wchar_t path[MAX_PATH * 2] = {};
  DWORD length = static_cast<DWORD>(std::size(path));
  std::string image;
  if (QueryFullProcessImageNameW(static_cast<HANDLE>(process), 0, path, &length)) {
    std::wstring_view full(path, length);
    const std::size_t slash = full.find_last_of(L"\\/");
    const std::wstring_view name = slash == std::wstring_view::npos ? full : full.substr(slash + 1);
    const int size = WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0,
                                         nullptr, nullptr);
    if (size > 0) {
      image.resize(static_cast<std::size_t>(size));
      WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), image.data(), size, nullptr,
                          nullptr);
    }
  }
  const std::uint64_t started =
      static_cast<std::uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
  return ProcessIdentity{id, started, image};
}

std::optional<ProcessIdentity> CurrentIdentity(std::uint32_t id) {
  if (id == 0) return std::nullopt;
  const win::Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return std::nullopt;
  return IdentityOfProcess(process.Get(), id);
}

}  // namespace engine
