#include "catalogue/CharacterRecord.h"

#include <optional>

#include "engine/Passes.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"

ByteString ClassMarker(int classNumber) {
  if (classNumber < 1 || classNumber > kClassCount) return {};
  ByteString marker(25, 0);
  marker[0] = static_cast<std::uint8_t>(classNumber);
  marker[12] = 0x01;
  marker[24] = 0xA0;
  return marker;
}

int SelectedClass(ui::Ui& ui, std::string_view comboBox) {
  const int index = ui.Selection(ui::kMainWindow, comboBox);
  return index >= 0 ? index + 1 : 0;
}

HitList FindClassRecords(const RunnerContext& context, int classNumber) {
  const ByteString marker = ClassMarker(classNumber);
  if (marker.empty()) return {};
  // Always the target's id: an absent id would make the search look at our own process.
  return FindAllPrivate(context.memory, std::optional<std::uint32_t>(context.TargetId()), marker,
                        context.PassYield());
}

HitList FindAllClassRecords(const RunnerContext& context) {
  HitList all;
  for (int classNumber = 1; classNumber <= kClassCount; ++classNumber) {
    const HitList hits = FindClassRecords(context, classNumber);
    all.insert(all.end(), hits.begin(), hits.end());
  }
  return all;
}

void WriteBeforeEach(const RunnerContext& context, const HitList& markers, TargetAddress distance,
                     const ByteString& value) {
  const TargetAddress mask = context.memory.AddressMask();
  const std::optional<std::uint32_t> target(context.TargetId());
  for (TargetAddress marker : markers) WriteBytes(context.memory, target, (marker - distance) & mask, value);
}
