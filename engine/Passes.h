#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/ByteString.h"
#include "engine/RecordList.h"
#include "engine/TargetMemory.h"
#include "engine/WalkRegions.h"

// The search-and-replace passes and the address-list operations. Each opens its own handle
// on the target and closes it before returning. No target id (nullopt) means the
// application's own process. Failures never surface: an unopenable target is a target
// without matches.

// Searches every readable region (AllRegions), then raises the debug privilege, writes the
// whole replacement at every hit in ascending order (later hits overwrite the tail of earlier
// ones when the replacement is longer), then appends the hits to `recordList` if given.
void ReplaceAll(TargetMemory& memory, std::uint32_t targetId, const ByteString& pattern,
                const ByteString& replacement, RecordList* recordList, const YieldFn& yield = {});

// Every occurrence of the pattern in AllRegions, in walk order, without overlaps.
HitList FindAll(TargetMemory& memory, std::uint32_t targetId, const ByteString& pattern,
                const YieldFn& yield = {});

// The same search over private regions only (PrivateRegions).
HitList FindAllPrivate(TargetMemory& memory, std::optional<std::uint32_t> targetId,
                       const ByteString& pattern, const YieldFn& yield = {});

// The addresses of `old`, in order, that hold `value` now. An unreadable address reads as
// zero bytes. An empty value matches nothing.
HitList NarrowList(TargetMemory& memory, std::optional<std::uint32_t> targetId, const HitList& old,
                   const ByteString& value);

// Writes the first `count` bytes (all when 0); true when written. A count beyond the bytes
// given writes nothing and gives false.
bool WriteBytes(TargetMemory& memory, std::optional<std::uint32_t> targetId, TargetAddress address,
                const ByteString& bytes, std::size_t count = 0);

// The decimal value text as a 4-byte little-endian integer, written at every address in order.
void WriteValueToAll(TargetMemory& memory, std::optional<std::uint32_t> targetId, const HitList& list,
                     std::string_view valueText);

// Writes the GBK bytes of the text at every address of the record, in order; the record
// itself is left as it was.
void RestoreFromRecord(TargetMemory& memory, std::uint32_t targetId, const RecordList& record,
                       std::string_view utf8Text);
