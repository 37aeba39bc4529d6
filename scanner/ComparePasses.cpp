#include "scanner/ComparePasses.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/Encodings.h"
#include "engine/MemoryConstants.h"
#include "engine/OrderedWork.h"
#include "engine/WalkRegions.h"
#include "scanner/FlashAtom.h"

namespace scanner {
namespace {

using Address = engine::TargetAddress;

// Values compared as one block first: a block that did not change at all is decided at once.
constexpr std::size_t kBlockValues = 64;
constexpr std::size_t kPageBytes = 4096;

// Copies the bytes out instead of casting the pointer, since the buffer is plain bytes and a cast
// would break the aliasing and alignment rules.
template <typename T>
T Load(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Calls emit(i) for each of the n values kept; stops (false) when emit says so.
template <typename T, typename Emit>
bool FilterTyped(const Comparison& c, const std::uint8_t* old, const std::uint8_t* now, std::size_t n, Emit&& emit) {
  constexpr std::size_t w = sizeof(T);
  // A value that is not kept moves on to the next one; only a false from emit ends the loop early.
  const auto each = [&](auto keep) {
    for (std::size_t i = 0; i < n; ++i)
      if (keep(i) && !emit(i)) return false;
    return true;
  };
  switch (c.mode) {
    case SearchMode::Exact:
    case SearchMode::Between:
      if constexpr (std::is_floating_point_v<T>) {
        // A NaN fails both bound checks and is therefore not kept by a range.
        const double lo = c.lowDouble, hi = c.highDouble;
        if (c.highOpen) return each([&](std::size_t i) { const T v = Load<T>(now + i * w); return v >= lo && v < hi; });
        return each([&](std::size_t i) { const T v = Load<T>(now + i * w); return v >= lo && v <= hi; });
      } else {
        constexpr std::int64_t least = std::numeric_limits<T>::min(), most = std::numeric_limits<T>::max();
        // The bounds are 64 bits wide whatever T is. A range wholly outside T, such as 40000 to
        // 50000 for Int16, keeps nothing; the result is still true, because false means that emit
        // asked to stop.
        if (c.low > most || c.high < least) return true;
        // Clamped before narrowing, as a plain cast could wrap: -100000 becomes -32768 for Int16.
        const T lo = static_cast<T>(std::clamp<std::int64_t>(c.low, least, most));
        const T hi = static_cast<T>(std::clamp<std::int64_t>(c.high, least, most));
        return each([&](std::size_t i) { const T v = Load<T>(now + i * w); return v >= lo && v <= hi; });
      }
    // From here to Unchanged the old bytes are read, so `old` must not be null in these modes.
    case SearchMode::Increased:
      return each([&](std::size_t i) { return Load<T>(now + i * w) > Load<T>(old + i * w); });
    case SearchMode::Decreased:
      return each([&](std::size_t i) { return Load<T>(now + i * w) < Load<T>(old + i * w); });
    case SearchMode::Changed:
    case SearchMode::Unchanged: {
      // Bit for bit, so a NaN that stays is unchanged.
      const bool wantSame = c.mode == SearchMode::Unchanged;
      // The last block may be shorter: 150 values are handled as 64, 64 and 22.
      for (std::size_t b = 0; b < n; b += kBlockValues) {
        const std::size_t m = std::min(kBlockValues, n - b);
        if (std::memcmp(old + b * w, now + b * w, m * w) == 0) {
          // An identical block holds nothing for Changed and is kept entirely for Unchanged, so
          // neither needs to look at single values.
          if (!wantSame) continue;
          for (std::size_t i = b; i < b + m; ++i)
            if (!emit(i)) return false;
          continue;
        }
        // Something in the block differs, so each value is compared by itself. By bits, 0.0 and
        // -0.0 differ although they are equal as numbers.
        for (std::size_t i = b; i < b + m; ++i)
          if ((std::memcmp(old + i * w, now + i * w, w) == 0) == wantSame && !emit(i)) return false;
      }
      return true;
    }
    case SearchMode::Unknown:
      return each([](std::size_t) { return true; });
  }
  return true;
}

template <typename Emit>
bool Filter(const Comparison& c, const std::uint8_t* old, const std::uint8_t* now, std::size_t n, Emit&& emit) {
  switch (c.type) {
    case ValueType::Int16: return FilterTyped<std::int16_t>(c, old, now, n, emit);
    case ValueType::Int32: return FilterTyped<std::int32_t>(c, old, now, n, emit);
    case ValueType::Int64: return FilterTyped<std::int64_t>(c, old, now, n, emit);
    case ValueType::Double: return FilterTyped<double>(c, old, now, n, emit);
    case ValueType::FlashInt: {
      const std::size_t w = ValueWidth(c.type);
      for (std::size_t i = 0; i < n; ++i)
        if (KeepsFlashInt(c.mode, c.low, c.high, old ? old + i * w : nullptr, now + i * w) && !emit(i)) return false;
      return true;
    }
    default: return true;
  }
}

// The order the range compares in: unsigned at 64 bits, signed at 32 (the top bit flipped).
std::uint64_t Key(std::uint64_t a) { return kWideAddresses ? a : (a ^ 0x80000000u); }

// The aligned values of [start, start + size) that the range keeps: one run, or two in the
// i686 build when the block crosses the middle of the address space.
template <typename Visit>
void ForEachSlotRun(const AddressRange& range, Address start, Address size, std::size_t w, Visit&& visit) {
  // Both ends of the range are exclusive. With a range from 0x1000 to 0x1010, width 4 and a block
  // covering it, the lowest start 0x1001 is rounded up to 0x1004 and the last is at most 0x100F,
  // which gives (0x100F - 0x1004) / 4 + 1 = 3 values: 0x1004, 0x1008 and 0x100C.
  const auto piece = [&](std::uint64_t s, std::uint64_t e) {
    const std::uint64_t ks = Key(s), ke = ks + (e - s);
    const std::uint64_t rlo = Key(range.start), rhi = Key(range.end);
    // At these extremes rlo + 1 or rhi - 1 would wrap around, and ke - w would fall below the
    // start of a piece shorter than one value.
    if (rlo == std::numeric_limits<std::uint64_t>::max() || rhi == 0 || ke - ks < w) return;
    std::uint64_t lo = std::max(ks, rlo + 1);
    lo = (lo + w - 1) / w * w;
    const std::uint64_t last = std::min(ke - w, rhi - 1);
    // lo < ks catches a round-up that wrapped past the top; lo > last would make the subtraction
    // in the count wrap.
    if (lo < ks || lo > last) return;
    // Key undoes itself when applied twice, so this turns the ordered value back into an address.
    visit(static_cast<Address>(Key(lo)), (last - lo) / w + 1);
  };
  const std::uint64_t s = start, e = start + size;
  if (e < s) return;
  // Flipping the top bit sends 0x7FFFFFFF to the highest key and 0x80000000 to the lowest. Only
  // the two halves taken separately are continuous in that order.
  if (!kWideAddresses && s < 0x80000000u && e > 0x80000000u) {
    piece(s, 0x80000000u);
    piece(0x80000000u, e);
  } else {
    piece(s, e);
  }
}

// Reads `n` values of `w` bytes from `at`, each value that cannot be read as zeros, as if
// each were read alone: a failed read is split until the values that fail are found. Pages
// the target no longer holds (a region freed or shrunk since) are told by one query.
void ReadValues(engine::TargetMemory& memory, engine::ProcessHandle process, Address at, std::uint8_t* out,
                std::size_t n, std::size_t w) {
  if (n == 0 || memory.ReadProcessMemory(process, at, out, n * w)) return;
  if (n == 1) {
    std::fill_n(out, w, 0);
    return;
  }
  if (n * w >= kPageBytes) {
    engine::RegionRecord region;
    const bool known = memory.VirtualQueryEx(process, at, region);
    if (!known || region.State != engine::RegionState::Commit || region.Protect == engine::Protect::NoAccess ||
        region.Protect == engine::Protect::None) {
      const Address rest = known ? region.BaseAddress + region.RegionSize - at : n * w;
      const std::size_t gone = static_cast<std::size_t>(std::min<Address>(n, rest / w));
      if (gone > 0) {
        std::fill_n(out, gone * w, 0);
        ReadValues(memory, process, at + gone * w, out + gone * w, n - gone, w);
        return;
      }
    }
  }
  const std::size_t half = n / 2;
  ReadValues(memory, process, at, out, half, w);
  ReadValues(memory, process, at + half * w, out + half * w, n - half, w);
}

// A run of aligned values (one per region, or two in the i686 build across the middle of
// the address space), and the stretches it is cut into for the workers.
struct Run {
  Address first = 0;
  std::uint64_t count = 0;
};
struct Stretch {
  std::size_t run = 0;
  std::uint64_t from = 0;  // index of its first value in the run
  std::uint64_t count = 0;
  bool lastOfRun = false;
};

// Values of one stretch at most: its kept values wait in memory until taken, so a stretch
// of values stays far smaller than one of a byte search.
constexpr std::size_t kValueStretchBytes = 256 * 1024;

std::uint64_t StretchValues(const ScanLimits& limits, std::size_t w) {
  return std::max<std::uint64_t>(1, std::min(limits.stretchBytes, kValueStretchBytes) / w);
}

void CutRuns(const std::vector<Run>& runs, std::uint64_t per, std::vector<Stretch>& out) {
  for (std::size_t r = 0; r < runs.size(); ++r)
    for (std::uint64_t from = 0; from < runs[r].count; from += per) {
      const std::uint64_t n = std::min(per, runs[r].count - from);
      out.push_back({r, from, n, from + n == runs[r].count});
    }
}

// The runs of aligned values of the private regions inside `range`, listed on the calling
// thread; false when a stop came first.
bool ListRuns(engine::TargetMemory& memory, engine::ProcessHandle process, const AddressRange& range, std::size_t w,
              const ScanLimits& limits, std::vector<Run>& runs) {
  bool stopped = false;
  engine::ForEachRegion(memory, process, engine::RegionFilter::PrivateRegions, [&](Address start, Address size) {
    stopped = stopped || limits.StopAsked();
    if (stopped || !range.Touches(start, size)) return;
    ForEachSlotRun(range, start, size, w, [&](Address first, std::uint64_t count) { runs.push_back({first, count}); });
  });
  return !stopped;
}

// What a worker found in one stretch: the values kept, by their index in the stretch, with
// the bytes each holds now.
struct StretchKept {
  // The value at `index` of the stretch, `w` bytes at `value`, is kept.
  void Keep(std::uint64_t index, const std::uint8_t* value, std::size_t w) {
    indexes.push_back(static_cast<std::uint32_t>(index));
    values.insert(values.end(), value, value + w);
  }
  std::vector<std::uint32_t> indexes;
  engine::ByteString values;
  bool readFailed = false;  // of the target (a first search) or of the record's file
  bool stopped = false;
};

struct StretchBuffers {
  engine::ByteString now;
  engine::ByteString old;
};

// Adds a stretch's kept values to `out` in order, up to the cap: Capped when one is left.
// Neighbours go in as one run.
ScanEnd TakeKept(const StretchKept& kept, Address first, std::size_t w, std::size_t cap, ResultStore& out,
                 bool& full) {
  const std::size_t n = kept.indexes.size();
  for (std::size_t k = 0; k < n;) {
    if (out.size() >= cap) {
      full = true;
      return ScanEnd::Capped;
    }
    std::size_t end = k + 1;
    const std::size_t room = cap - out.size();
    while (end < n && end - k < room && kept.indexes[end] == kept.indexes[end - 1] + 1) ++end;
    if (!out.Append(static_cast<StoredAddress>(first + std::uint64_t{kept.indexes[k]} * w), w, end - k,
                    kept.values.data() + k * w))
      return ScanEnd::NoFile;
    k = end;
  }
  return ScanEnd::Done;
}

}  // namespace

Comparison MakeComparison(ValueType type, SearchMode mode, std::string_view text, std::string_view upper) {
  Comparison c{type, mode};
  if (mode != SearchMode::Exact && mode != SearchMode::Between) return c;
  // Text and byte arrays are searched as their bytes; only numbers have bounds.
  if (!NumberType(type)) return c;
  const engine::ByteString a = EncodeValue(type, text);
  const engine::ByteString b = EncodeValue(type, mode == SearchMode::Between ? upper : text);
  if (a.size() < ValueWidth(type) || b.size() < ValueWidth(type)) {
    // A text that is no value of the type keeps nothing.
    c.low = 1;
    c.high = 0;
    return c;
  }
  if (type == ValueType::Double) {
    double x = Load<double>(a.data()), y = Load<double>(b.data());
    if (x > y) std::swap(x, y);
    c.lowDouble = x;
    c.highDouble = y;
    if (mode == SearchMode::Exact) {
      // Every double that rounds to the digits typed: 12.5 keeps [12.45, 12.55).
      int digits = 0;
      const std::size_t dot = text.find('.');
      if (dot != std::string_view::npos)
        for (std::size_t i = dot + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
      const double half = 0.5 * std::pow(10.0, -digits);
      c.lowDouble = x - half;
      c.highDouble = x + half;
      c.highOpen = true;
    }
    return c;
  }
  const auto wide = [&](const engine::ByteString& bytes) -> std::int64_t {
    switch (type) {
      case ValueType::Int16: return Load<std::int16_t>(bytes.data());
      case ValueType::Int32: return Load<std::int32_t>(bytes.data());
      case ValueType::FlashInt: return FlashIntOf(bytes.data(), bytes.size()).value_or(0);
      default: return Load<std::int64_t>(bytes.data());
    }
  };
  c.low = std::min(wide(a), wide(b));
  c.high = std::max(wide(a), wide(b));
  return c;
}

bool Keeps(const Comparison& c, const std::uint8_t* old, const std::uint8_t* now) {
  const bool needsOld = c.mode != SearchMode::Exact && c.mode != SearchMode::Between && c.mode != SearchMode::Unknown;
  // Without an earlier value there is no movement to judge, so the value is dropped.
  if (needsOld && old == nullptr) return false;
  bool kept = false;
  // The assignment is meant: emit runs only for a kept value, and what it returns no longer
  // matters after the single value.
  Filter(c, old, now, 1, [&](std::size_t) { return kept = true; });
  return kept;
}

ScanEnd FirstCompareScan(engine::TargetMemory& memory, std::uint32_t processId, const Comparison& c,
                         const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t w = ValueWidth(c.type);
  if (w == 0) return ScanEnd::Done;
  std::vector<Run> runs;
  if (!ListRuns(memory, process.get(), range, w, limits, runs)) return ScanEnd::Stopped;
  std::vector<Stretch> stretches;
  CutRuns(runs, StretchValues(limits, w), stretches);
  const std::size_t perChunk = std::max<std::size_t>(1, limits.chunkBytes / w);

  // A run counts only when read whole, so a value past the cap ends the search only once
  // the rest of its run has been read.
  ScanEnd end = ScanEnd::Done;
  std::size_t before = 0;
  bool full = false, dropped = false;
  const unsigned workers = PassWorkers(memory);
  engine::RunInOrder<StretchBuffers, StretchKept>(
      stretches.size(), workers, PiecesAhead(workers),
      [&](StretchBuffers& buffers, std::size_t i) {
        const Stretch& st = stretches[i];
        const Address first = runs[st.run].first + st.from * w;
        StretchKept kept;
        buffers.now.resize(std::min<std::uint64_t>(perChunk, st.count) * w);
        for (std::uint64_t done = 0; done < st.count;) {
          if (limits.StopAsked()) {
            kept.stopped = true;
            break;
          }
          const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk, st.count - done));
          if (!memory.ReadProcessMemory(process.get(), first + done * w, buffers.now.data(), n * w)) {
            kept.readFailed = true;
            break;
          }
          Filter(c, nullptr, buffers.now.data(), n, [&](std::size_t v) {
            kept.Keep(done + v, buffers.now.data() + v * w, w);
            return true;
          });
          done += n;
        }
        return kept;
      },
      [&](std::size_t i, StretchKept& kept) {
        const Stretch& st = stretches[i];
        if (st.from == 0) {
          before = out.size();
          full = dropped = false;
        }
        if (kept.stopped || limits.StopAsked()) {
          end = ScanEnd::Stopped;
          return false;
        }
        if (!dropped && kept.readFailed) {
          dropped = true;
          full = false;
          if (!out.truncate(before)) {
            end = ScanEnd::NoFile;
            return false;
          }
        }
        if (!dropped && !full) {
          const ScanEnd e = TakeKept(kept, runs[st.run].first + st.from * w, w, limits.cap, out, full);
          if (e == ScanEnd::NoFile) {
            end = e;
            return false;
          }
        }
        if (st.lastOfRun && full && !dropped) {
          end = ScanEnd::Capped;
          return false;
        }
        return true;
      });
  if (end == ScanEnd::Done && limits.StopAsked()) end = ScanEnd::Stopped;
  return end;
}

ScanEnd RecordScan(engine::TargetMemory& memory, std::uint32_t processId, const AddressRange& range,
                   const ScanLimits& limits, ValueRecord& out) {
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t w = out.width();
  std::vector<Run> runs;
  if (!ListRuns(memory, process.get(), range, w, limits, runs)) return ScanEnd::Stopped;
  std::vector<Stretch> stretches;
  CutRuns(runs, StretchValues(limits, w), stretches);
  const std::size_t perChunk = std::max<std::size_t>(1, limits.chunkBytes / w);
  struct Read {
    engine::ByteString values;
    bool readFailed = false;
    bool stopped = false;
  };
  // The workers read; the calling thread writes the file in order (writes of one file from
  // several threads wait for each other and are slower than one writer). A run whose reading
  // failed gives its place in the file back.
  ScanEnd end = ScanEnd::Done;
  bool whole = true;
  std::uint64_t place = 0, runPlace = 0;
  const unsigned workers = PassWorkers(memory);
  engine::RunInOrder<int, Read>(
      stretches.size(), workers, PiecesAhead(workers),
      [&](int&, std::size_t i) {
        const Stretch& st = stretches[i];
        const Address first = runs[st.run].first + st.from * w;
        Read result;
        result.values.resize(static_cast<std::size_t>(st.count) * w);
        for (std::uint64_t done = 0; done < st.count;) {
          if (limits.StopAsked()) {
            result.stopped = true;
            break;
          }
          const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk, st.count - done));
          if (!memory.ReadProcessMemory(process.get(), first + done * w, result.values.data() + done * w, n * w)) {
            result.readFailed = true;
            break;
          }
          done += n;
        }
        return result;
      },
      [&](std::size_t i, Read& result) {
        const Stretch& st = stretches[i];
        if (st.from == 0) {
          whole = true;
          runPlace = place;
        }
        if (result.stopped || limits.StopAsked()) {
          end = ScanEnd::Stopped;
          return false;
        }
        whole = whole && !result.readFailed;
        if (whole) {
          if (!out.WriteValues(place, result.values.data(), static_cast<std::size_t>(st.count))) {
            end = ScanEnd::NoFile;  // the disk is full: what was recorded cannot be trusted whole
            return false;
          }
          place += st.count * w;
        }
        if (st.lastOfRun) {
          if (whole)
            out.AddSpan(runs[st.run].first, runs[st.run].count, runPlace);
          else
            place = runPlace;
        }
        return true;
      });
  if (end == ScanEnd::Done && limits.StopAsked()) end = ScanEnd::Stopped;
  return end;
}

ScanEnd CompareRecord(engine::TargetMemory& memory, std::uint32_t processId, const ValueRecord& in,
                      const Comparison& c, const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t w = in.width();
  const std::vector<ValueRecord::Span>& spans = in.spans();
  std::vector<Run> runs;
  for (const ValueRecord::Span& span : spans) runs.push_back({span.start, span.count});
  std::vector<Stretch> stretches;
  CutRuns(runs, std::max<std::uint64_t>(kBlockValues, StretchValues(limits, w)), stretches);
  const std::size_t perChunk = std::max<std::size_t>(kBlockValues, limits.chunkBytes / w);
  ScanEnd end = ScanEnd::Done;
  bool full = false;
  const unsigned workers = PassWorkers(memory);
  engine::RunInOrder<StretchBuffers, StretchKept>(
      stretches.size(), workers, PiecesAhead(workers),
      [&](StretchBuffers& buffers, std::size_t i) {
        const Stretch& st = stretches[i];
        const Address first = runs[st.run].first + st.from * w;
        StretchKept kept;
        const std::size_t most = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk, st.count));
        buffers.old.resize(most * w);
        buffers.now.resize(most * w);
        for (std::uint64_t done = 0; done < st.count;) {
          if (limits.StopAsked()) {
            kept.stopped = true;
            break;
          }
          const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk, st.count - done));
          const Address at = first + done * w;
          if (!in.Read(spans[st.run], st.from + done, n, buffers.old.data())) {
            kept.readFailed = true;
            break;
          }
          ReadValues(memory, process.get(), at, buffers.now.data(), n, w);
          const bool inside = range.Contains(at) && range.Contains(at + (n - 1) * w);
          Filter(c, buffers.old.data(), buffers.now.data(), n, [&](std::size_t v) {
            if (!inside && !range.Contains(at + v * w)) return true;
            kept.Keep(done + v, buffers.now.data() + v * w, w);
            return true;
          });
          done += n;
        }
        return kept;
      },
      [&](std::size_t i, StretchKept& kept) {
        const Stretch& st = stretches[i];
        if (kept.readFailed) {
          end = ScanEnd::NoFile;
          return false;
        }
        const ScanEnd e = TakeKept(kept, runs[st.run].first + st.from * w, w, limits.cap, out, full);
        if (e != ScanEnd::Done) {
          end = e;
          return false;
        }
        if (!kept.stopped) return true;
        end = ScanEnd::Stopped;
        return false;
      });
  if (end == ScanEnd::Done && limits.StopAsked()) end = ScanEnd::Stopped;
  return end;
}

ScanEnd CompareStore(engine::TargetMemory& memory, std::uint32_t processId, const ResultStore& in,
                     const Comparison& c, const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t m = ValueWidth(c.type);
  if (m == 0) return ScanEnd::Done;
  return FilterStore(
      memory, process.get(), in, m, range, limits,
      [&](const std::uint8_t* old, const std::uint8_t* now) { return Keeps(c, old, now); }, out);
}

}  // namespace scanner
