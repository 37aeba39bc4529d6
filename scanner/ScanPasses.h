#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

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
  NoFile,    // the record of an unknown-value search could not be made, written or read
};

// Default cap: 8 bytes per address in the x64 build (512 MiB), 4 in the i686 one (128 MiB).
inline constexpr std::size_t kDefaultResultCap = kWideAddresses ? std::size_t{64} << 20 : std::size_t{32} << 20;
// Bytes read at once; a region is searched through one buffer of this size.
inline constexpr std::size_t kScanChunkBytes = 1024 * 1024;

struct ScanLimits {
  const std::atomic<bool>* stop = nullptr;  // tested at every chunk
  std::size_t cap = kDefaultResultCap;
  std::size_t chunkBytes = kScanChunkBytes;
};

// Every non-overlapping occurrence of `pattern` in the private regions of the target (a
// region with a failed read gives nothing), kept when inside `range`, in walk order.
ScanEnd FirstScan(engine::TargetMemory& memory, std::uint32_t processId, const engine::ByteString& pattern,
                  const AddressRange& range, const ScanLimits& limits, ResultStore& out);

// The addresses of `in`, in order, inside `range` and holding `value` now; an unreadable
// address reads as zero bytes. An empty value keeps nothing.
ScanEnd NextScan(engine::TargetMemory& memory, std::uint32_t processId, const ResultStore& in, const engine::ByteString& value,
                 const AddressRange& range, const ScanLimits& limits, ResultStore& out);

}  // namespace scanner
