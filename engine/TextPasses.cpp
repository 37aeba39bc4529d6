#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"

void WriteValueToAll(TargetMemory& memory, std::optional<std::uint32_t> targetId, const HitList& list,
                     std::string_view valueText) {
  const ByteString value = Int32(valueText);
  for (TargetAddress address : list) WriteBytes(memory, targetId, address, value);
}

void RestoreFromRecord(TargetMemory& memory, std::uint32_t targetId, const RecordList& record,
                       std::string_view utf8Text) {
  const HitList addresses = record.All();
  const ByteString text = GbkText(utf8Text);
  ScopedProcessHandle process(memory, targetId);
  if (text.empty()) return;
  for (TargetAddress address : addresses)
    memory.WriteProcessMemory(process.get(), address, text.data(), text.size());
}
