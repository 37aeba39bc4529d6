#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ByteString.h"
#include "engine/RecordList.h"
#include "engine/TargetMemory.h"
#include "engine/WalkRegions.h"

namespace engine {

// The search-and-replace passes and the address-list operations. Each opens its own handle
// on the target and closes it before returning. No target id (nullopt) means the
// application's own process. Failures never surface: an unopenable target is a target
// without matches.

// Why a pass ended without writing, or a search without its hits.
enum class PassStop {
  None,
  NoTarget,     // the target could not be opened
  TooManyHits,  // more than kMaxPassHits matches (or no memory for them): nothing written
};

// Searches every readable region (AllRegions), then raises the debug privilege, writes the
// whole replacement at every hit in ascending order (later hits overwrite the tail of earlier
// ones when the replacement is longer), then appends to `recordList`, if given, the hits
// whose write went through: a write the target refused (a game that has ended meanwhile)
// leaves nothing to restore. `written` (if given) gets how many writes went through.
// False when the target could not be opened or the pattern was found more than
// kMaxPassHits times: then nothing was written or recorded, and `stop` says which.
bool ReplaceAll(TargetMemory& memory, std::uint32_t targetId, const ByteString& pattern,
                const ByteString& replacement, RecordList* recordList, const YieldFn& yield = {},
                PassStop* stop = nullptr, std::size_t* written = nullptr);

// One step of a command run by ReplaceSteps.
struct ReplaceStep {
  ByteString pattern;
  ByteString replacement;
  // Given the step's hits whose write went through, in order, once they are written (a
  // recorded step); empty: none.
  std::function<void(const HitList&)> record;
};

// Called after each step's writes and records, with the step's index and how many of its
// writes went through; false ends the run there (the caller found that the game went away
// meanwhile).
using StepDone = std::function<bool(std::size_t step, std::size_t written)>;

// The steps' ReplaceAll passes one after another, with the same writes, records and stops,
// done in one walk of the target's memory (see SearchSteps): the walk finds every step's
// hits, then each step in turn writes and records its own. Steps the walk cannot settle run
// as passes of their own; in a region where a write failed, the later steps searched bytes
// that were never written, so each searches that region again by its turn. Gives how many steps were done; `stop` says why the next one
// was not (None: `done` said so, or all were done).
std::size_t ReplaceSteps(TargetMemory& memory, std::uint32_t targetId, const std::vector<ReplaceStep>& steps,
                         const YieldFn& yield = {}, PassStop* stop = nullptr, const StepDone& done = {});

// Every occurrence of the pattern in AllRegions, in walk order, without overlaps. More than
// kMaxPassHits of them give an empty list, as a target that cannot be opened does; `stop`
// says which (None: the list is whole).
HitList FindAll(TargetMemory& memory, std::uint32_t targetId, const ByteString& pattern,
                const YieldFn& yield = {}, PassStop* stop = nullptr);

// The same search over private regions only (PrivateRegions).
HitList FindAllPrivate(TargetMemory& memory, std::optional<std::uint32_t> targetId,
                       const ByteString& pattern, const YieldFn& yield = {}, PassStop* stop = nullptr);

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

// What a pass wrote at an address, when known. A restore writes the earlier text back only
// where those bytes are still there: the game may have reused the place for something else.
using WrittenBytes = std::function<std::optional<ByteString>(TargetAddress)>;

struct RestoreCount {
  bool opened = false;      // false: the target could not be opened, nothing was touched
  std::size_t recorded = 0;  // addresses the record holds
  std::size_t restored = 0;  // of those, how many hold the earlier text afterwards
};

// Writes the GBK bytes of the text at every address of the record, in order, where the
// replacement `written` names is still there (an address it knows nothing of is written
// as before); an address that already holds the text counts as restored. The record
// itself is left as it was.
RestoreCount RestoreFromRecord(TargetMemory& memory, std::uint32_t targetId, const RecordList& record,
                               std::string_view utf8Text, const WrittenBytes& written = {});

}  // namespace engine
