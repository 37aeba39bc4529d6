#pragma once
#include <cstddef>

#include "engine/ByteString.h"
#include "engine/FindPattern.h"
#include "engine/WalkRegions.h"

namespace engine {

// Bytes fetched per read: large enough that a read call costs little per byte, small enough
// that the buffer stays in cache while it is searched and fits any 32-bit helper.
inline constexpr std::size_t kSearchChunkBytes = 1024 * 1024;

// Overlapping reads with the search: a chunk at least `overlapFrom` bytes long is read on a
// second thread while the chunk before it is searched (where the target allows concurrent
// reads). Off by default: on the two-core machines measured, the hand-over and the bytes
// arriving in the other core's cache cost more than the overlap saved (bench/replace shows
// both ways side by side).
inline constexpr std::size_t kNoOverlap = static_cast<std::size_t>(-1);

// The most hits one search collects. A pattern found more often than this (a pass gone
// wrong, or a pattern too short to mean anything) stops the pass rather than the program:
// 16 M addresses stay within what a 32-bit helper can hold.
inline constexpr std::size_t kMaxPassHits = (std::size_t{1} << 24) - 1;

// Any exact search with the signature of FindPattern; benchmarks compare others against it.
using PatternFinder = std::size_t (*)(const std::uint8_t* data, std::size_t n, const std::uint8_t* pattern,
                                      std::size_t m, std::size_t from);

// Every occurrence of `pattern` in the regions a walk with `filter` reads, in walk order.
// Within a region the search restarts at match + pattern length, so matches never overlap
// and none spans two regions; a region with any failed read contributes nothing. Regions
// are read in chunks into two reused buffers, consecutive chunks sharing pattern length - 1
// bytes, which gives exactly the hits of searching each whole region copy. Reads happen in
// the same order with or without overlap.
HitList SearchRegions(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                      const ByteString& pattern, const YieldFn& yield = {},
                      std::size_t chunkBytes = kSearchChunkBytes, PatternFinder find = FindPattern,
                      std::size_t overlapFrom = kNoOverlap);

// The same search, giving up once more than `maxHits` addresses were found or memory for
// the list ran out: then `overflow` is set and the list is empty. Never throws.
HitList SearchRegionsCapped(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                            const ByteString& pattern, const YieldFn& yield, std::size_t maxHits, bool& overflow);

}  // namespace engine
