#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/ByteString.h"
#include "engine/TargetMemory.h"
#include "scanner/ResultStore.h"
#include "scanner/ScanAddress.h"

// The scanner's two passes over the target. They give the results of FindAllPrivate and
// NarrowList followed by the range rule, but keep at most `cap` addresses in a compact
// store, read regions and address runs in bounded chunks, and stop when asked.
namespace scanner {

enum class ScanEnd {
  Done,     // the whole pass ran
  Stopped,  // `stop` was set; the store holds what was kept so far
  Capped,   // `cap` addresses were kept and the pass ended there
  NoTarget,  // the target could not be opened: nothing was searched
  NoFile,    // the record of an unknown-value search, or a store's file, could not be made, written or read
};

// Default cap: none. A store past its memory budget goes on in its file, so what bounds a
// search is the free disk (a store that cannot grow ends the pass with NoFile).
inline constexpr std::size_t kDefaultResultCap = static_cast<std::size_t>(-1);
// Bytes read at once; a region is searched through one buffer of this size.
inline constexpr std::size_t kScanChunkBytes = 1024 * 1024;
// Where the target allows reads from several threads, a first search hands regions to the
// walk's workers in stretches of this size, and a next search its addresses in pieces of this many.
inline constexpr std::size_t kScanStretchBytes = 8 << 20;
inline constexpr std::size_t kScanPieceAddresses = 1 << 16;

struct ScanLimits {
  const std::atomic<bool>* stop = nullptr;  // tested at every chunk
  std::size_t cap = kDefaultResultCap;
  std::size_t chunkBytes = kScanChunkBytes;
  std::size_t stretchBytes = kScanStretchBytes;
  std::size_t pieceAddresses = kScanPieceAddresses;

  bool StopAsked() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
};

// The threads a pass reads on: the walk's workers where the target allows reads from
// several threads, else one. And the pieces made beyond the one taken last: enough to keep
// every worker busy, few enough that what waits stays small.
unsigned PassWorkers(const engine::TargetMemory& memory);
std::size_t PiecesAhead(unsigned workers);

// Every non-overlapping occurrence of `pattern` in the private regions of the target (a
// region with a failed read gives nothing), kept when inside `range`, in walk order.
ScanEnd FirstScan(engine::TargetMemory& memory, std::uint32_t processId, const engine::ByteString& pattern,
                  const AddressRange& range, const ScanLimits& limits, ResultStore& out);

// The addresses of `in`, in order, inside `range` and holding `value` now; an unreadable
// address reads as zero bytes. An empty value keeps nothing.
ScanEnd NextScan(engine::TargetMemory& memory, std::uint32_t processId, const ResultStore& in, const engine::ByteString& value,
                 const AddressRange& range, const ScanLimits& limits, ResultStore& out);

// What every next search shares: the addresses of `in`, in order, inside `range`, each with
// its `width` bytes as read now (zeros where unreadable), kept in `out` where keep(value kept
// in `in` or nullptr, bytes now) says so, with those bytes when `out` keeps values. Neighbours
// are read together, and on several threads where the target allows it; `keep` must be safe
// to call from them. The target must be open. NoFile: a store's file could not be read or grow.
using KeepValue = std::function<bool(const std::uint8_t* old, const std::uint8_t* now)>;
ScanEnd FilterStore(engine::TargetMemory& memory, engine::ProcessHandle process, const ResultStore& in,
                    std::size_t width, const AddressRange& range, const ScanLimits& limits, const KeepValue& keep,
                    ResultStore& out);

}  // namespace scanner
