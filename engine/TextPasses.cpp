/*
 * Writes one converted value to a list of target addresses, and puts a recorded text back where it
 * was replaced. Restoring decides address by address from the bytes found there, through a single
 * process handle.
 */
#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"

namespace engine {

void WriteValueToAll(TargetMemory& memory, std::optional<std::uint32_t> targetId, const HitList& list,
                     std::string_view valueText) {
  const ByteString value = Int32(valueText);
  for (TargetAddress address : list) WriteBytes(memory, targetId, address, value);
}

namespace {

bool Holds(TargetMemory& memory, ProcessHandle process, TargetAddress address, const ByteString& bytes) {
  ByteString current(bytes.size());
  return memory.ReadProcessMemory(process, address, current.data(), current.size()) && current == bytes;
}

}  // namespace

RestoreCount RestoreFromRecord(TargetMemory& memory, std::uint32_t targetId, const RecordList& record,
                               std::string_view utf8Text, const WrittenBytes& written) {
  const HitList addresses = record.All();
  const ByteString text = GbkText(utf8Text);
  RestoreCount count;
  count.recorded = addresses.size();
  ScopedProcessHandle process(memory, targetId);
  count.opened = static_cast<bool>(process);
  // Recorded and opened are already set here, so the caller can tell a failed open from a run that
  // restored nothing.
  if (!process || text.empty()) return count;
  for (TargetAddress address : addresses) {
    if (Holds(memory, process.get(), address, text)) {
      ++count.restored;
      continue;
    }
    const std::optional<ByteString> replacement = written ? written(address) : std::nullopt;
    // When the replacement is known, an address holding neither it nor the text has changed since
    // or cannot be read, and is left alone. With no replacement known, or an empty one, the text
    // is written regardless.
    if (replacement && !replacement->empty() && !Holds(memory, process.get(), address, *replacement)) continue;
    if (memory.WriteProcessMemory(process.get(), address, text.data(), text.size())) ++count.restored;
  }
  return count;
}

}  // namespace engine
