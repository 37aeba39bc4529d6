#include "scanner/ScanPasses.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/FindPattern.h"
#include "engine/OrderedWork.h"
#include "engine/WalkRegions.h"
#include "engine/WalkWorkers.h"

namespace scanner {
namespace {

using Address = engine::TargetAddress;

// Addresses of a next search read together when they lie this close: one read serves a
// run of neighbours instead of one read each. A gap of more than a page ends a run: reading
// the bytes between two far neighbours costs more than a read of its own.
constexpr Address kRunBytes = 64 * 1024;
constexpr std::size_t kRunAddresses = 4096;
constexpr Address kRunGapBytes = 4096;

// One stretch of a region: matches that start in [from, to).
struct Stretch {
  Address start = 0;
  Address size = 0;
  Address from = 0;
  Address to = 0;
};

struct StretchHits {
  std::vector<Address> offsets;  // region offsets, ascending, with the restart rule from `from`
  bool readFailed = false;       // the offsets are those found before the failed read
  bool stopped = false;
};

// Searches a stretch from region offset `resume` chunk by chunk; the buffer starts with the
// last m-1 bytes of the previous chunk, so each match is seen whole in exactly one chunk and
// the restart rule (match + m) holds across chunks as it does over a whole region copy.
// Bytes up to m-1 past `to` are read, so a match starting before it is seen whole.
class StretchSearch {
 public:
  void Run(engine::TargetMemory& memory, engine::ProcessHandle process, const engine::ByteString& pattern,
           const ScanLimits& limits, const Stretch& s, Address resume, StretchHits& out) {
    out = StretchHits();
    const std::size_t m = pattern.size();
    const std::size_t chunk = std::max(limits.chunkBytes, m);
    const Address readEnd = std::min<Address>(s.size, s.to + (m - 1));
    std::size_t carried = 0;
    for (Address next = resume; next < readEnd;) {
      if (limits.StopAsked()) {
        out.stopped = true;
        return;
      }
      const std::size_t fresh = static_cast<std::size_t>(std::min<Address>(chunk, readEnd - next));
      if (buffer_.size() < carried + fresh) buffer_.resize(std::max(carried + fresh, m - 1 + chunk));
      if (!memory.ReadProcessMemory(process, s.start + next, buffer_.data() + carried, fresh)) {
        out.readFailed = true;
        return;
      }
      const std::size_t have = carried + fresh;
      const Address base = next - carried;
      for (std::size_t at = engine::FindPattern(buffer_.data(), have, pattern.data(), m, static_cast<std::size_t>(resume - base));
           at != engine::kNoMatch && base + at < s.to; at = engine::FindPattern(buffer_.data(), have, pattern.data(), m, at + m)) {
        out.offsets.push_back(base + at);
        resume = base + at + m;
      }
      next += fresh;
      carried = std::min(have, m - 1);
      resume = std::max(resume, next - carried);
      std::memmove(buffer_.data(), buffer_.data() + have - carried, carried);
    }
  }

 private:
  engine::ByteString buffer_;
};

}  // namespace

unsigned PassWorkers(const engine::TargetMemory& memory) {
  return memory.ConcurrentReads() ? engine::WalkWorkers() : 1;
}

std::size_t PiecesAhead(unsigned workers) { return 2 * static_cast<std::size_t>(workers) + 2; }

ScanEnd FirstScan(engine::TargetMemory& memory, std::uint32_t processId, const engine::ByteString& pattern,
                  const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  if (pattern.empty()) return ScanEnd::Done;
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t m = pattern.size();
  const Address stretchBytes = std::max<Address>(limits.stretchBytes, 1);

  std::vector<Stretch> stretches;
  bool stopped = false;
  engine::ForEachRegion(memory, process.get(), engine::RegionFilter::PrivateRegions, [&](Address start, Address size) {
    stopped = stopped || limits.StopAsked();
    if (stopped || size < m || !range.Touches(start, size)) return;
    for (Address from = 0; from < size;) {
      const Address to = size - from > stretchBytes ? from + stretchBytes : size;
      stretches.push_back({start, size, from, to});
      from = to;
    }
  });
  if (stopped) return ScanEnd::Stopped;

  // Stretches are taken in walk order. A region counts only when searched whole: a failed
  // read or a stop gives back what its earlier stretches kept, and a hit past the cap ends the
  // search only once the rest of its region has been read. A stretch whose first match
  // overlaps the last one kept before it is searched again from where the restart rule of
  // one search through the region would go on, so the hits are the same as on one thread.
  ScanEnd end = ScanEnd::Done;
  std::size_t regionBefore = 0;
  Address resume = 0;
  bool regionDropped = false;
  bool full = false;
  StretchSearch again;
  const unsigned workers = PassWorkers(memory);
  engine::RunInOrder<StretchSearch, StretchHits>(
      stretches.size(), workers, PiecesAhead(workers),
      [&](StretchSearch& search, std::size_t i) {
        StretchHits hits;
        search.Run(memory, process.get(), pattern, limits, stretches[i], stretches[i].from, hits);
        return hits;
      },
      [&](std::size_t i, StretchHits& hits) {
        const Stretch& s = stretches[i];
        if (s.from == 0) {
          regionBefore = out.size();
          resume = 0;
          regionDropped = false;
          full = false;
        }
        if (regionDropped) return true;
        if (!full && !hits.offsets.empty() && hits.offsets.front() < resume)
          again.Run(memory, process.get(), pattern, limits, s, resume, hits);
        if (hits.stopped || limits.StopAsked()) {
          out.truncate(regionBefore);
          end = ScanEnd::Stopped;
          return false;
        }
        if (hits.readFailed) {
          if (!out.truncate(regionBefore)) {
            end = ScanEnd::NoFile;
            return false;
          }
          regionDropped = true;
          full = false;
          return true;
        }
        for (std::size_t k = 0; k < hits.offsets.size() && !full; ++k) {
          resume = hits.offsets[k] + m;
          const Address address = s.start + hits.offsets[k];
          if (!range.Contains(address)) continue;
          if (out.size() >= limits.cap) {
            full = true;
          } else if (!out.push_back(static_cast<StoredAddress>(address))) {
            end = ScanEnd::NoFile;
            return false;
          }
        }
        if (full && s.to == s.size) {
          end = ScanEnd::Capped;
          return false;
        }
        return true;
      });
  return end;
}

namespace {

// What one piece of a next search kept: the addresses, and the bytes read for each.
struct PieceKept {
  std::vector<StoredAddress> addresses;
  engine::ByteString values;
  bool stopped = false;
  bool fileFailed = false;
};

class PieceFilter {
 public:
  void Run(engine::TargetMemory& memory, engine::ProcessHandle process, const ResultStore& in, std::size_t width,
           const AddressRange& range, const ScanLimits& limits, const KeepValue& keep, std::size_t from,
           std::size_t to, PieceKept& out) {
    one_.resize(width);
    // The piece's addresses and old values in this thread's own buffers (the store may read
    // them from its file).
    const std::size_t n = to - from;
    const std::size_t oldWidth = in.ValueBytes();
    addresses_.resize(n);
    old_.resize(n * oldWidth);
    if (!in.Copy(from, n, addresses_.data(), oldWidth > 0 ? old_.data() : nullptr)) {
      out.fileFailed = true;
      return;
    }
    std::size_t i = 0;
    while (i < n) {
      if (limits.StopAsked()) {
        out.stopped = true;
        return;
      }
      // A run: ascending neighbours that one read of at most kRunBytes covers.
      const Address first = addresses_[i];
      const Address reach = width < kRunBytes ? kRunBytes - width : 0;
      Address last = first;
      std::size_t j = i + 1;
      while (j < n && j - i < kRunAddresses) {
        const Address a = addresses_[j];
        if (a < last || a - first > reach || a - last > kRunGapBytes) break;
        last = a;
        ++j;
      }
      bool spanRead = false;
      if (j - i > 1 && last + width > last) {
        span_.resize(static_cast<std::size_t>(last - first + width));
        spanRead = memory.ReadProcessMemory(process, first, span_.data(), span_.size());
      }
      for (std::size_t k = i; k < j; ++k) {
        const Address a = addresses_[k];
        if (!range.Contains(a)) continue;
        const std::uint8_t* now = nullptr;
        if (spanRead) {
          now = span_.data() + (a - first);
        } else {
          // A failed read may have copied part of the range; it must compare as all zeros.
          if (!memory.ReadProcessMemory(process, a, one_.data(), width)) std::fill(one_.begin(), one_.end(), 0);
          now = one_.data();
        }
        if (!keep(oldWidth > 0 ? old_.data() + k * oldWidth : nullptr, now)) continue;
        out.addresses.push_back(static_cast<StoredAddress>(a));
        out.values.insert(out.values.end(), now, now + width);
      }
      i = j;
    }
  }

 private:
  std::vector<StoredAddress> addresses_;
  engine::ByteString old_;
  engine::ByteString span_;
  engine::ByteString one_;
};

}  // namespace

ScanEnd FilterStore(engine::TargetMemory& memory, engine::ProcessHandle process, const ResultStore& in,
                    std::size_t width, const AddressRange& range, const ScanLimits& limits, const KeepValue& keep,
                    ResultStore& out) {
  const std::size_t n = in.size();
  const std::size_t piece = std::max<std::size_t>(limits.pieceAddresses, 1);
  ScanEnd end = ScanEnd::Done;
  const unsigned workers = PassWorkers(memory);
  engine::RunInOrder<PieceFilter, PieceKept>(
      (n + piece - 1) / piece, workers, PiecesAhead(workers),
      [&](PieceFilter& filter, std::size_t p) {
        PieceKept kept;
        filter.Run(memory, process, in, width, range, limits, keep, p * piece, std::min(n, (p + 1) * piece), kept);
        return kept;
      },
      [&](std::size_t, PieceKept& kept) {
        if (kept.fileFailed) {
          end = ScanEnd::NoFile;
          return false;
        }
        for (std::size_t k = 0; k < kept.addresses.size(); ++k) {
          if (out.size() >= limits.cap) {
            end = ScanEnd::Capped;
            return false;
          }
          if (!out.push_back(kept.addresses[k], kept.values.data() + k * width)) {
            end = ScanEnd::NoFile;
            return false;
          }
        }
        if (!kept.stopped) return true;
        end = ScanEnd::Stopped;
        return false;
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
  return FilterStore(
      memory, process.get(), in, m, range, limits,
      [&](const std::uint8_t*, const std::uint8_t* now) { return std::memcmp(now, value.data(), m) == 0; }, out);
}

}  // namespace scanner
