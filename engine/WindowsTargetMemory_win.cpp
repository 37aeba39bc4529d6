#include "engine/WindowsTargetMemory.h"

#include <windows.h>

#include <cstdint>
#include <limits>

#include "common/win/Owned.h"
#include "engine/MemoryConstants.h"

namespace engine {

namespace {

HANDLE AsHandle(ProcessHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// Addresses a 32-bit helper cannot express are never touched.
bool Fits(TargetAddress address, std::size_t count) {
  constexpr TargetAddress top = std::numeric_limits<std::uintptr_t>::max();
  return address <= top && count <= top - address;
}

LPVOID AsPointer(TargetAddress address) {
  return reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(address));
}

bool IsNtFamily() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const BOOL ok = ::GetVersionExW(&info);
#pragma GCC diagnostic pop
  return ok && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace

namespace {

// Rights by purpose: memory work, whether the process is there, suspend and resume.
constexpr DWORD kMemoryAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION;
constexpr DWORD kQueryAccess = PROCESS_QUERY_LIMITED_INFORMATION;
constexpr DWORD kSuspendAccess = PROCESS_SUSPEND_RESUME | PROCESS_QUERY_LIMITED_INFORMATION;

// Opens the process under `processId` when it is the one pinned at discovery (or none is)
// and still runs: while the launcher holds the host's handle, an ended host's process object
// lives on and opens like a running one.
HANDLE OpenChecked(DWORD access, std::uint32_t processId) {
  win::Handle process(::OpenProcess(access | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId));
  if (!process || ::WaitForSingleObject(process.Get(), 0) != WAIT_TIMEOUT) return nullptr;
  // The handle holds the process, so what it says of itself cannot change under us.
  if (!MatchesPinnedIdentity(processId, IdentityOfProcess(process.Get(), processId))) return nullptr;
  return process.Release();
}

}  // namespace

ProcessHandle WindowsTargetMemory::OpenProcess(std::uint32_t processId) {
  return reinterpret_cast<ProcessHandle>(OpenChecked(kMemoryAccess, processId));
}

bool WindowsTargetMemory::VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) {
  if (handle == 0 || !Fits(address, 0)) return false;
  MEMORY_BASIC_INFORMATION info{};
  if (::VirtualQueryEx(AsHandle(handle), AsPointer(address), &info, sizeof info) == 0) return false;
  region.BaseAddress = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
  region.AllocationBase = reinterpret_cast<std::uintptr_t>(info.AllocationBase);
  region.AllocationProtect = info.AllocationProtect;
  region.RegionSize = info.RegionSize;
  region.State = info.State;
  region.Protect = info.Protect;
  region.Type = info.Type;
  return true;
}

bool WindowsTargetMemory::ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination,
                                            std::size_t count) {
  if (handle == 0 || !Fits(address, count)) return false;
  SIZE_T read = 0;
  return ::ReadProcessMemory(AsHandle(handle), AsPointer(address), destination, count, &read) && read == count;
}

bool WindowsTargetMemory::WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source,
                                             std::size_t count) {
  if (handle == 0 || !Fits(address, count)) return false;
  return ::WriteProcessMemory(AsHandle(handle), AsPointer(address), source, count, nullptr) != 0;
}

void WindowsTargetMemory::CloseHandle(ProcessHandle handle) {
  if (handle != 0) ::CloseHandle(AsHandle(handle));
}

std::uint32_t WindowsTargetMemory::GetCurrentProcessId() { return ::GetCurrentProcessId(); }

bool WindowsTargetMemory::EnableDebugPrivilege(std::uint32_t processId) {
  // Raises nothing: a host of the same user is read and written with the user's own
  // rights. Switched on here, the debug privilege would pass to every host started later,
  // and in the host's own token it would let a browser showing internet content open any
  // process.
  if (!IsNtFamily()) return false;
  return static_cast<bool>(win::Handle(OpenChecked(kQueryAccess, processId)));
}

bool WindowsTargetMemory::SuspendProcess(std::uint32_t processId, bool suspend) {
  win::Handle process(OpenChecked(kSuspendAccess, processId));
  if (!process) return false;
  // From system32 only: never a file of that name beside the helper or in the host's folder.
  const win::Module ntdll(::LoadLibraryExW(L"ntdll.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  if (!ntdll) return false;
  using NativeCall = LONG(WINAPI*)(HANDLE);
  const auto call = reinterpret_cast<NativeCall>(
      reinterpret_cast<void*>(::GetProcAddress(ntdll.Get(), suspend ? "ZwSuspendProcess" : "ZwResumeProcess")));
  return call != nullptr && call(process.Get()) == 0;
}

bool WindowsTargetMemory::ConcurrentReads() const {
  static const bool underWine = [] {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return !underWine;
}

}  // namespace engine
