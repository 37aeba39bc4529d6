/*
 * Finds character records by searching the target's private memory for class markers, then writes
 * fields that lie before each marker. A class number goes through ClassMarker into the search, and
 * the hit addresses go on to WriteBeforeEach. Class 0 stands for no choice: it has no marker, so
 * no search is made for it.
 */
#include "catalogue/CharacterRecord.h"

#include <optional>

#include "engine/Passes.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"

namespace catalogue {

engine::ByteString ClassMarker(int classNumber) {
  if (classNumber < 1 || classNumber > kClassCount) return {};
  engine::ByteString marker(25, 0);
  // Class 2 gives 02, eleven 00, 01, eleven 00, A0.
  marker[0] = static_cast<std::uint8_t>(classNumber);
  marker[12] = 0x01;
  marker[24] = 0xA0;
  return marker;
}

int SelectedClass(ui::Ui& ui, std::string_view comboBox) {
  const int index = ui.Selection(ui::kMainWindow, comboBox);
  return index >= 0 ? index + 1 : 0;
}

engine::HitList FindClassRecords(const RunnerContext& context, int classNumber, engine::PassStop* stop) {
  if (stop != nullptr) *stop = engine::PassStop::None;
  const engine::ByteString marker = ClassMarker(classNumber);
  if (marker.empty()) return {};
  // Always the target's id: an absent id would make the search look at our own process.
  engine::GameMemory target = context.Target();
  return engine::FindAllPrivate(target, std::optional<std::uint32_t>(target.game().process), marker,
                                context.PassYield(), stop);
}

engine::HitList FindAllClassRecords(const RunnerContext& context, engine::PassStop* stop) {
  if (stop != nullptr) *stop = engine::PassStop::None;
  engine::HitList all;
  for (int classNumber = 1; classNumber <= kClassCount; ++classNumber) {
    // Each search gets its own reason, because FindClassRecords resets the one it is given and
    // would wipe out an earlier stop.
    engine::PassStop why = engine::PassStop::None;
    const engine::HitList hits = FindClassRecords(context, classNumber, &why);
    if (stop != nullptr && *stop == engine::PassStop::None) *stop = why;
    all.insert(all.end(), hits.begin(), hits.end());
  }
  return all;
}

std::size_t WriteBeforeEach(const RunnerContext& context, const engine::HitList& markers,
                            engine::TargetAddress distance, const engine::ByteString& value) {
  const engine::TargetAddress mask = context.memory.AddressMask();
  engine::GameMemory target = context.Target();
  const std::optional<std::uint32_t> id(target.game().process);
  std::size_t written = 0;
  // A failed write is left out of the count and the loop goes on. With a 32-bit mask, marker 0x10
  // and distance 44 give 0xFFFFFFE4.
  for (engine::TargetAddress marker : markers)
    if (engine::WriteBytes(target, id, (marker - distance) & mask, value)) ++written;
  return written;
}

}  // namespace catalogue
