#pragma once
#include <string_view>

#include "catalogue/Runner.h"
#include "engine/ByteString.h"
namespace ui {
class Ui;
}

namespace catalogue {

// The game keeps one record per playable character, named by a 25-byte class marker; the
// fields used here lie at fixed distances before it.

// Class numbers 1 悟空, 2 唐僧, 3 八戒, 4 沙僧: the order of every class combo box's items.
inline constexpr int kClassCount = 4;

// Distances before the marker, each field a 4-byte little-endian integer.
inline constexpr engine::TargetAddress kLuckDistance = 8;
inline constexpr engine::TargetAddress kSoulsDistance = 44;
inline constexpr engine::TargetAddress kLockedDistance = 52;
inline constexpr engine::TargetAddress kSecondPlayerDistance = 176;

// Byte 0 the class number, byte 12 01, byte 24 A0, the rest 00. Empty for a number outside
// 1..4: there is no such marker.
engine::ByteString ClassMarker(int classNumber);

// The class chosen in a combo box of 窗口_主: its selected index plus one, 0 when none.
int SelectedClass(ui::Ui& ui, std::string_view comboBox);

// The markers of one class in the target's private memory; none for a class without marker.
// `stop` (if given) says why a search gave none although it may have had some.
engine::HitList FindClassRecords(const RunnerContext& context, int classNumber, engine::PassStop* stop = nullptr);
// The markers of all four classes, class by class, in one list; `stop` as the first search
// that stopped gives it.
engine::HitList FindAllClassRecords(const RunnerContext& context, engine::PassStop* stop = nullptr);

// Writes `value` at `distance` bytes before every marker address (wrapping like the target's
// addresses); gives how many writes went through (none in a game that has ended).
std::size_t WriteBeforeEach(const RunnerContext& context, const engine::HitList& markers,
                            engine::TargetAddress distance, const engine::ByteString& value);

}  // namespace catalogue
