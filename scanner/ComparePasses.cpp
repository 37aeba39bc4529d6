#include "scanner/ComparePasses.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/Encodings.h"
#include "engine/WalkRegions.h"
#include "scanner/FlashAtom.h"

namespace scanner {
namespace {

using Address = engine::TargetAddress;

// Values compared as one block first: a block that did not change at all is decided at once.
constexpr std::size_t kBlockValues = 64;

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
  const auto each = [&](auto keep) {
    for (std::size_t i = 0; i < n; ++i)
      if (keep(i) && !emit(i)) return false;
    return true;
  };
  switch (c.mode) {
    case SearchMode::Exact:
    case SearchMode::Between:
      if constexpr (std::is_floating_point_v<T>) {
        const double lo = c.lowDouble, hi = c.highDouble;
        if (c.highOpen) return each([&](std::size_t i) { const T v = Load<T>(now + i * w); return v >= lo && v < hi; });
        return each([&](std::size_t i) { const T v = Load<T>(now + i * w); return v >= lo && v <= hi; });
      } else {
        constexpr std::int64_t least = std::numeric_limits<T>::min(), most = std::numeric_limits<T>::max();
        if (c.low > most || c.high < least) return true;
        const T lo = static_cast<T>(std::clamp<std::int64_t>(c.low, least, most));
        const T hi = static_cast<T>(std::clamp<std::int64_t>(c.high, least, most));
        return each([&](std::size_t i) { const T v = Load<T>(now + i * w); return v >= lo && v <= hi; });
      }
    case SearchMode::Increased:
      return each([&](std::size_t i) { return Load<T>(now + i * w) > Load<T>(old + i * w); });
    case SearchMode::Decreased:
      return each([&](std::size_t i) { return Load<T>(now + i * w) < Load<T>(old + i * w); });
    case SearchMode::Changed:
    case SearchMode::Unchanged: {
      // Bit for bit, so a NaN that stays is unchanged.
      const bool wantSame = c.mode == SearchMode::Unchanged;
      for (std::size_t b = 0; b < n; b += kBlockValues) {
        const std::size_t m = std::min(kBlockValues, n - b);
        if (std::memcmp(old + b * w, now + b * w, m * w) == 0) {
          if (!wantSame) continue;
          for (std::size_t i = b; i < b + m; ++i)
            if (!emit(i)) return false;
          continue;
        }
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
  const auto piece = [&](std::uint64_t s, std::uint64_t e) {
    const std::uint64_t ks = Key(s), ke = ks + (e - s);
    const std::uint64_t rlo = Key(range.start), rhi = Key(range.end);
    if (rlo == std::numeric_limits<std::uint64_t>::max() || rhi == 0 || ke - ks < w) return;
    std::uint64_t lo = std::max(ks, rlo + 1);
    lo = (lo + w - 1) / w * w;
    const std::uint64_t last = std::min(ke - w, rhi - 1);
    if (lo < ks || lo > last) return;
    visit(static_cast<Address>(Key(lo)), (last - lo) / w + 1);
  };
  const std::uint64_t s = start, e = start + size;
  if (e < s) return;
  if (!kWideAddresses && s < 0x80000000u && e > 0x80000000u) {
    piece(s, 0x80000000u);
    piece(0x80000000u, e);
  } else {
    piece(s, e);
  }
}

// Walks the private regions by runs of aligned values inside `range`, reading each in chunks
// of whole values: chunk(address, values, count) false ends the run, run(start, count) first.
template <typename Begin, typename Chunk, typename End>
ScanEnd WalkValues(engine::TargetMemory& memory, engine::ProcessHandle process, const AddressRange& range,
                   std::size_t w, const ScanLimits& limits, Begin&& begin, Chunk&& chunk, End&& end) {
  const std::size_t perChunk = std::max<std::size_t>(1, limits.chunkBytes / w);
  engine::ByteString buffer(perChunk * w);
  ScanEnd result = ScanEnd::Done;
  engine::ForEachRegion(memory, process, engine::RegionFilter::PrivateRegions, [&](Address start, Address size) {
    if (result != ScanEnd::Done) return;
    if (!range.Touches(start, size)) return;
    ForEachSlotRun(range, start, size, w, [&](Address first, std::uint64_t count) {
      if (result != ScanEnd::Done) return;
      begin(first);
      bool whole = true;
      for (std::uint64_t done = 0; done < count && result == ScanEnd::Done;) {
        if (limits.StopAsked()) {
          result = ScanEnd::Stopped;
          break;
        }
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk, count - done));
        const Address at = first + done * w;
        if (!memory.ReadProcessMemory(process, at, buffer.data(), n * w)) {
          whole = false;
          break;
        }
        const ScanEnd e = chunk(at, buffer.data(), n, done);
        if (e != ScanEnd::Done) result = e;
        done += n;
      }
      end(whole && result == ScanEnd::Done);
    });
  });
  if (result == ScanEnd::Done && limits.StopAsked()) result = ScanEnd::Stopped;
  return result;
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
  if (needsOld && old == nullptr) return false;
  bool kept = false;
  Filter(c, old, now, 1, [&](std::size_t) { return kept = true; });
  return kept;
}

ScanEnd FirstCompareScan(engine::TargetMemory& memory, std::uint32_t processId, const Comparison& c,
                         const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t w = ValueWidth(c.type);
  if (w == 0) return ScanEnd::Done;
  std::size_t before = 0;
  return WalkValues(
      memory, process.get(), range, w, limits, [&](Address) { before = out.size(); },
      [&](Address at, const std::uint8_t* values, std::size_t n, std::uint64_t) {
        bool room = Filter(c, nullptr, values, n, [&](std::size_t i) {
          if (out.size() >= limits.cap) return false;
          out.push_back(static_cast<StoredAddress>(at + i * w), values + i * w);
          return true;
        });
        return room ? ScanEnd::Done : ScanEnd::Capped;
      },
      [&](bool whole) {
        if (!whole) out.truncate(before);  // a run only counts when read whole
      });
}

ScanEnd RecordScan(engine::TargetMemory& memory, std::uint32_t processId, const AddressRange& range,
                   const ScanLimits& limits, ValueRecord& out) {
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  bool written = true;
  const ScanEnd end = WalkValues(
      memory, process.get(), range, out.width(), limits, [&](Address first) { out.OpenSpan(first); },
      [&](Address, const std::uint8_t* values, std::size_t n, std::uint64_t) {
        if (out.Append(values, n)) return ScanEnd::Done;
        written = false;  // the disk is full: what was recorded cannot be trusted whole
        return ScanEnd::Stopped;
      },
      [&](bool whole) {
        if (whole)
          out.CloseSpan();
        else
          out.DropSpan();
      });
  return written ? end : ScanEnd::NoFile;
}

ScanEnd CompareRecord(engine::TargetMemory& memory, std::uint32_t processId, const ValueRecord& in,
                      const Comparison& c, const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t w = in.width();
  const std::size_t perChunk = std::max<std::size_t>(kBlockValues, limits.chunkBytes / w);
  engine::ByteString old(perChunk * w), now(perChunk * w);
  for (const ValueRecord::Span& span : in.spans()) {
    for (std::uint64_t done = 0; done < span.count;) {
      if (limits.StopAsked()) return ScanEnd::Stopped;
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk, span.count - done));
      const Address at = span.start + done * w;
      if (!in.Read(span, done, n, old.data())) return ScanEnd::NoFile;
      if (!memory.ReadProcessMemory(process.get(), at, now.data(), n * w)) std::fill_n(now.begin(), n * w, 0);
      const bool inside = range.Contains(at) && range.Contains(at + (n - 1) * w);
      const bool room = Filter(c, old.data(), now.data(), n, [&](std::size_t i) {
        const Address a = at + i * w;
        if (!inside && !range.Contains(a)) return true;
        if (out.size() >= limits.cap) return false;
        out.push_back(static_cast<StoredAddress>(a), now.data() + i * w);
        return true;
      });
      if (!room) return ScanEnd::Capped;
      done += n;
    }
  }
  return ScanEnd::Done;
}

ScanEnd CompareStore(engine::TargetMemory& memory, std::uint32_t processId, const ResultStore& in,
                     const Comparison& c, const AddressRange& range, const ScanLimits& limits, ResultStore& out) {
  engine::ScopedProcessHandle process(memory, processId);
  if (!process) return ScanEnd::NoTarget;
  const std::size_t m = ValueWidth(c.type);
  if (m == 0) return ScanEnd::Done;
  return FilterStore(
      memory, process.get(), in, m, range, limits,
      [&](std::size_t index, const std::uint8_t* now) { return Keeps(c, in.Value(index), now); }, out);
}

}  // namespace scanner
