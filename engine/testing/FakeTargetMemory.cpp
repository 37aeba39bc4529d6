#include "engine/testing/FakeTargetMemory.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

struct Readable {
  bool operator()(const FakeRegion& r) const {
    return !r.readFails && r.State == RegionState::Commit && (r.Protect & Protect::Guard) == 0 &&
           r.Protect != Protect::NoAccess && r.Protect != Protect::None;
  }
  // How many of `length` bytes from `from` can be read before the unreadable byte.
  std::size_t Limit(const FakeRegion& r, std::size_t from, std::size_t length) const {
    if (r.unreadableAt == FakeRegion::kNone || r.unreadableAt < from) return length;
    return std::min(length, r.unreadableAt - from);
  }
};

struct Writable {
  bool operator()(const FakeRegion& r) const { return !r.writeFails && r.State == RegionState::Commit; }
  std::size_t Limit(const FakeRegion&, std::size_t, std::size_t length) const { return length; }
};

// Walks [address, address+count) across adjacent regions while `ok` holds; calls
// `use(region, offset in region, offset in range, length)` for each covered piece and
// returns how many leading bytes were covered.
template <typename Ok, typename Use>
std::size_t Cover(std::vector<FakeRegion>& regions, TargetAddress address, std::size_t count, Ok ok,
                  Use use) {
  std::size_t done = 0;
  while (done < count) {
    const TargetAddress at = address + done;
    auto it = std::find_if(regions.begin(), regions.end(),
                           [&](const FakeRegion& r) { return r.start <= at && at < r.end(); });
    if (it == regions.end() || !ok(*it)) break;
    const std::size_t from = static_cast<std::size_t>(at - it->start);
    const std::size_t piece = ok.Limit(*it, from, std::min<std::size_t>(it->bytes.size() - from, count - done));
    use(*it, from, done, piece);
    done += piece;
    if (from + piece < it->bytes.size() && done < count) break;  // stopped inside the region
  }
  return done;
}

}  // namespace

FakeRegion& FakeProcess::AddRegion(TargetAddress start, ByteString bytes, std::uint32_t protect,
                                   std::uint32_t type) {
  FakeRegion region;
  region.start = start;
  region.bytes = std::move(bytes);
  region.Protect = protect;
  region.Type = type;
  auto at = std::upper_bound(regions.begin(), regions.end(), start,
                             [](TargetAddress s, const FakeRegion& r) { return s < r.start; });
  return *regions.insert(at, std::move(region));
}

ByteString FakeProcess::Peek(TargetAddress address, std::size_t count) const {
  ByteString out(count, 0);
  for (const FakeRegion& r : regions) {
    for (std::size_t i = 0; i < count; ++i) {
      const TargetAddress at = address + i;
      if (r.start <= at && at < r.end()) out[i] = r.bytes[static_cast<std::size_t>(at - r.start)];
    }
  }
  return out;
}

FakeTargetMemory::FakeTargetMemory(int addressBits, std::uint32_t ownProcessId)
    : addressBits_(addressBits), ownProcessId_(ownProcessId) {}

FakeProcess& FakeTargetMemory::AddProcess(std::uint32_t processId) {
  FakeProcess& process = processes_[processId];
  process.queryLimit = addressBits_ == 32 ? TargetAddress{0x80000000u} : TargetAddress{1} << 47;
  return process;
}

std::size_t FakeTargetMemory::CountCalls(FakeCall::Kind kind) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(calls.begin(), calls.end(), [&](const FakeCall& c) { return c.kind == kind; }));
}

FakeProcess* FakeTargetMemory::Live(ProcessHandle handle, std::uint32_t* processId) {
  auto h = handles_.find(handle);
  if (h == handles_.end()) return nullptr;
  auto p = processes_.find(h->second);
  if (p == processes_.end() || p->second.exited) return nullptr;
  if (processId != nullptr) *processId = h->second;
  return &p->second;
}

ProcessHandle FakeTargetMemory::OpenProcess(std::uint32_t processId) {
  std::lock_guard lock(mutex_);
  auto p = processes_.find(processId);
  const bool ok = processId != 0 && p != processes_.end() && !p->second.exited;
  calls.push_back({FakeCall::Open, processId, 0, 0, ok});
  if (!ok) return 0;
  const ProcessHandle handle = nextHandle_;
  nextHandle_ += 4;
  handles_[handle] = processId;
  return handle;
}

bool FakeTargetMemory::VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) {
  std::lock_guard lock(mutex_);
  std::uint32_t pid = 0;
  FakeProcess* process = Live(handle, &pid);
  const bool ok = process != nullptr && address < process->queryLimit;
  calls.push_back({FakeCall::Query, pid, address, 0, ok});
  if (!ok) return false;
  auto& regions = process->regions;
  auto inside = std::find_if(regions.begin(), regions.end(),
                             [&](const FakeRegion& r) { return r.start <= address && address < r.end(); });
  region = RegionRecord{};
  region.BaseAddress = address;
  if (inside != regions.end()) {
    region.AllocationBase = inside->start;
    region.AllocationProtect = inside->Protect;
    region.RegionSize = inside->end() - address;
    region.State = inside->State;
    region.Protect = inside->Protect;
    region.Type = inside->Type;
    if (inside->vanishAfterQuery) regions.erase(inside);
    return true;
  }
  TargetAddress next = process->queryLimit;
  for (const FakeRegion& r : regions)
    if (r.start > address) next = std::min(next, r.start);
  region.RegionSize = next - address;
  region.State = RegionState::Free;
  region.Protect = Protect::NoAccess;
  return true;
}

bool FakeTargetMemory::ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination,
                                         std::size_t count) {
  std::lock_guard lock(mutex_);
  std::uint32_t pid = 0;
  FakeProcess* process = Live(handle, &pid);
  bool ok = false;
  if (process != nullptr) {
    auto* out = static_cast<std::uint8_t*>(destination);
    const std::size_t done = Cover(process->regions, address, count, Readable{},
                                   [&](FakeRegion& r, std::size_t from, std::size_t to, std::size_t n) {
                                     std::memcpy(out + to, r.bytes.data() + from, n);
                                   });
    ok = done == count;
  }
  calls.push_back({FakeCall::Read, pid, address, count, ok});
  return ok;
}

bool FakeTargetMemory::WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source,
                                          std::size_t count) {
  std::lock_guard lock(mutex_);
  std::uint32_t pid = 0;
  FakeProcess* process = Live(handle, &pid);
  bool ok = false;
  if (process != nullptr) {
    // All or nothing: check the whole range first.
    const std::size_t covered = Cover(process->regions, address, count, Writable{},
                                      [](FakeRegion&, std::size_t, std::size_t, std::size_t) {});
    ok = covered == count;
    if (ok) {
      const auto* in = static_cast<const std::uint8_t*>(source);
      Cover(process->regions, address, count, Writable{},
            [&](FakeRegion& r, std::size_t from, std::size_t to, std::size_t n) {
              std::memcpy(r.bytes.data() + from, in + to, n);
            });
    }
  }
  calls.push_back({FakeCall::Write, pid, address, count, ok});
  return ok;
}

void FakeTargetMemory::CloseHandle(ProcessHandle handle) {
  std::lock_guard lock(mutex_);
  auto h = handles_.find(handle);
  calls.push_back({FakeCall::Close, h == handles_.end() ? 0u : h->second, 0, 0, h != handles_.end()});
  if (h != handles_.end()) handles_.erase(h);
}

bool FakeTargetMemory::EnableDebugPrivilege(std::uint32_t processId) {
  {
    std::lock_guard lock(mutex_);
    calls.push_back({FakeCall::DebugPrivilege, processId, 0, 0, debugPrivilegeResult});
  }
  if (onDebugPrivilege) onDebugPrivilege();
  return debugPrivilegeResult;
}

bool FakeTargetMemory::SuspendProcess(std::uint32_t processId, bool suspend) {
  std::lock_guard lock(mutex_);
  auto p = processes_.find(processId);
  const bool ok = p != processes_.end() && !p->second.exited;
  if (ok) p->second.suspended = suspend;
  calls.push_back({suspend ? FakeCall::Suspend : FakeCall::Resume, processId, 0, 0, ok});
  return ok;
}

}  // namespace engine
