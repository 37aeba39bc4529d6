/*
 * Reaches another process by its id alone: the maps file describes its regions, and the process_vm
 * calls copy bytes without attaching to it. Since the handle is just the id, nothing is held open
 * between calls. Opening and suspending therefore compare the process with the pinned identity,
 * while reads, writes and queries rely on the check made at opening.
 */
#include "engine/LinuxTargetMemory.h"
#include "engine/TargetIdentity.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/ProcMaps.h"

namespace engine {

namespace {

std::string MapsPath(ProcessHandle handle) { return "/proc/" + std::to_string(handle) + "/maps"; }

bool ReadMapsText(ProcessHandle handle, std::string& text) {
  const int fd = ::open(MapsPath(handle).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char chunk[16384];
  // Declared outside the loop because its last value tells the end of the file (0) from a read
  // error (-1). After an error, text may hold part of the map.
  ssize_t n;
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
  ::close(fd);
  return n == 0;
}

// Ids that do not fit a positive pid_t would make kill() address a process group or every
// process; they name no process here.
bool ValidId(std::uint32_t processId) { return processId != 0 && processId <= 0x7FFFFFFFu; }

bool Alive(std::uint32_t processId) {
  // Signal 0 delivers nothing and only tests that the id exists; EPERM means it exists but may not
  // be signalled.
  return ValidId(processId) && (::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM);
}

// Moves all `count` bytes or reports failure; the kernel may stop short at an unmapped page.
template <typename Call>
bool Transfer(ProcessHandle handle, TargetAddress address, void* local, std::size_t count, Call call) {
  if (handle == 0) return false;
  // A range that ends exactly at the top is refused too, since its sum is 0.
  if (address + count < address) return false;  // range wraps past the top
  std::size_t done = 0;
  while (done < count) {
    iovec mine{static_cast<char*>(local) + done, count - done};
    iovec theirs{reinterpret_cast<void*>(static_cast<std::uintptr_t>(address + done)), count - done};
    const ssize_t n = call(static_cast<pid_t>(handle), &mine, 1, &theirs, 1, 0);
    // Zero counts as failure, or the loop would never end. Bytes moved by earlier rounds stay
    // moved, so a failed write may be partly done.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ProcessHandle LinuxTargetMemory::OpenProcess(std::uint32_t processId) {
  if (!Alive(processId) || ::access(MapsPath(processId).c_str(), R_OK) != 0) return 0;
  // A process that only reuses the pinned host's id is never touched.
  if (!MatchesPinnedIdentity(processId, CurrentIdentity(processId))) return 0;
  return static_cast<ProcessHandle>(processId);
}

bool LinuxTargetMemory::VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) {
  std::string text;
  // The map is read anew for each query, so the answer follows regions that come and go.
  if (handle == 0 || !ReadMapsText(handle, text)) return false;
  return DescribeAddress(ParseMaps(text), address, region);
}

bool LinuxTargetMemory::ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination,
                                          std::size_t count) {
  return Transfer(handle, address, destination, count, ::process_vm_readv);
}

bool LinuxTargetMemory::WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source,
                                           std::size_t count) {
  // The cast is needed because iovec has no const form; process_vm_writev only reads the local
  // side.
  return Transfer(handle, address, const_cast<void*>(source), count, ::process_vm_writev);
}

void LinuxTargetMemory::CloseHandle(ProcessHandle) {}

std::uint32_t LinuxTargetMemory::GetCurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

bool LinuxTargetMemory::EnableDebugPrivilege(std::uint32_t processId) { return Alive(processId); }

bool LinuxTargetMemory::SuspendProcess(std::uint32_t processId, bool suspend) {
  // Checked again for a resume as well as a pause, so a process that took over the id gets neither
  // signal.
  if (!ValidId(processId) || !MatchesPinnedIdentity(processId, CurrentIdentity(processId))) return false;
  // True means the signal was sent; the target may stop slightly later.
  return ::kill(static_cast<pid_t>(processId), suspend ? SIGSTOP : SIGCONT) == 0;
}

}  // namespace engine
