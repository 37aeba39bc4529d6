#include "scanner/ScanPasses.h"

#include <algorithm>
#include <cstring>

#include "engine/FindPattern.h"
#include "engine/WalkRegions.h"

namespace scanner {
namespace {

// Addresses of a next search read together when they lie this close: one read serves a
// run of neighbours instead of one read each.
constexpr engine::TargetAddress kRunBytes = 64 * 1024;
constexpr std::size_t kRunAddresses = 4096;

bool StopAsked(const ScanLimits& limits) {
  return limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed);
}

}  // namespace

ScanEnd FirstScan(engine::TargetMemory& memory, std::uint32_t processId, const engine::ByteString& pattern,
                  const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  if (pattern.empty()) return ScanEnd::Done;
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t m = pattern.size();
  const std::size_t chunk = std::max(limits.chunkBytes, m);
  engine::ByteString buffer;
  ScanEnd end = ScanEnd::Done;

  // Searches one region chunk by chunk; the buffer starts with the last m-1 bytes of the
  // previous chunk, so each match is seen whole in exactly one chunk and the restart rule
  // (match + m) holds across chunks as it does over a whole region copy.
  const auto searchRegion = [&](engine::TargetAddress start, engine::TargetAddress size) {
    const std::size_t before = out.size();
    const std::size_t need = m - 1 + static_cast<std::size_t>(std::min<engine::TargetAddress>(chunk, size));
    if (buffer.size() < need) buffer.resize(need);
    std::size_t carried = 0;
    engine::TargetAddress next = 0;
    engine::TargetAddress resume = 0;
    while (next < size) {
      if (StopAsked(limits)) {
        out.truncate(before);  // a region only counts when searched whole
        end = ScanEnd::Stopped;
        return;
      }
      const std::size_t fresh = static_cast<std::size_t>(std::min<engine::TargetAddress>(chunk, size - next));
      if (!memory.ReadProcessMemory(process.get(), start + next, buffer.data() + carried, fresh)) {
        out.truncate(before);
        return;
      }
      const std::size_t have = carried + fresh;
      const engine::TargetAddress base = next - carried;
      for (std::size_t at = engine::FindPattern(buffer.data(), have, pattern.data(), m, static_cast<std::size_t>(resume - base));
           at != engine::kNoMatch; at = engine::FindPattern(buffer.data(), have, pattern.data(), m, at + m)) {
        const engine::TargetAddress address = start + base + at;
        resume = base + at + m;
        if (!range.Contains(address)) continue;
        if (out.size() >= limits.cap) {
          end = ScanEnd::Capped;
          return;
        }
        out.push_back(static_cast<StoredAddress>(address));
      }
      next += fresh;
      carried = std::min(have, m - 1);
      resume = std::max(resume, next - carried);
      std::memmove(buffer.data(), buffer.data() + have - carried, carried);
    }
  };

  engine::ForEachRegion(memory, process.get(), engine::RegionFilter::PrivateRegions, [&](engine::TargetAddress start, engine::TargetAddress size) {
    if (end != ScanEnd::Done) return;  // the walk runs out by itself; nothing more is read
    if (StopAsked(limits)) {
      end = ScanEnd::Stopped;
      return;
    }
    if (size < m || !range.Touches(start, size)) return;
    searchRegion(start, size);
  });
  return end;
}

ScanEnd NextScan(engine::TargetMemory& memory, std::uint32_t processId, const ResultStore& in, const engine::ByteString& value,
                 const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  if (value.empty()) return ScanEnd::Done;
  engine::ScopedProcessHandle process(memory, processId);
  // Unopened, every address would read as zeros: a search for 0 would keep them all.
  if (!process) return ScanEnd::NoTarget;
  const std::size_t m = value.size();
  engine::ByteString span;
  engine::ByteString one(m);
  const std::size_t n = in.size();
  const auto keep = [&](engine::TargetAddress address) {
    if (out.size() >= limits.cap) return false;
    out.push_back(static_cast<StoredAddress>(address));
    return true;
  };
  std::size_t i = 0;
  while (i < n) {
    if (StopAsked(limits)) return ScanEnd::Stopped;
    // A run: ascending neighbours that one read of at most kRunBytes covers.
    const engine::TargetAddress first = in[i];
    const engine::TargetAddress reach = m < kRunBytes ? kRunBytes - m : 0;
    engine::TargetAddress last = first;
    std::size_t j = i + 1;
    while (j < n && j - i < kRunAddresses) {
      const engine::TargetAddress a = in[j];
      if (a < last || a - first > reach) break;
      last = a;
      ++j;
    }
    const engine::TargetAddress spanBytes = last - first + m;
    bool spanRead = false;
    if (j - i > 1 && last + m > last) {
      span.resize(static_cast<std::size_t>(spanBytes));
      spanRead = memory.ReadProcessMemory(process.get(), first, span.data(), span.size());
    }
    for (std::size_t k = i; k < j; ++k) {
      const engine::TargetAddress a = in[k];
      if (!range.Contains(a)) continue;
      const std::uint8_t* current = nullptr;
      if (spanRead) {
        current = span.data() + (a - first);
      } else {
        // A failed read may have copied part of the range; it must compare as all zeros.
        if (!memory.ReadProcessMemory(process.get(), a, one.data(), m)) std::fill(one.begin(), one.end(), 0);
        current = one.data();
      }
      if (std::memcmp(current, value.data(), m) == 0 && !keep(a)) return ScanEnd::Capped;
    }
    i = j;
  }
  return ScanEnd::Done;
}

}  // namespace scanner
