#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/Ui.h"
#include "ui/controls/MainControls.h"

// The status box and the restore list of 窗口_主, shared by every feature that reports to
// the player or adds something that can be undone.
namespace ui {

inline constexpr std::string_view kStatusBox = ui::main::编辑框_修改提示;
inline constexpr std::string_view kRestoreList = ui::main::列表框_还原修改;
inline constexpr std::string_view kSecondsUnit = "秒";
// The status box's text colour, and the one a failure is shown in for a moment.
inline constexpr Colour kStatusNormalColour = 0x80E000;
inline constexpr Colour kStatusFailureColour = 0x0000FF;
inline constexpr int kStatusFailureFlashMs = 2000;
// Why a change of the game did nothing, as every feature that changes it says so.
inline constexpr std::string_view kNoTargetReason = "[未找到游戏进程，请点击窗口重启或使用句柄重拾]";
inline constexpr std::string_view kTooManyHitsReason = "[找到的地址过多，已停止搜索，未作任何修改]";
inline constexpr std::string_view kPatchFailedText = "修改失败[未找到游戏进程，请点击窗口重启或使用句柄重拾]";
inline constexpr std::string_view kTooManyHitsText = "修改失败[找到的地址过多，已停止搜索，未作任何修改]";
// A change that found nothing to change: the game may not hold that data yet, or it was
// changed already.
inline constexpr std::string_view kNothingChangedReason = "[未找到要修改的数据，游戏可能尚未载入该数据或已修改过]";
inline constexpr std::string_view kNothingChangedText = "修改失败[未找到要修改的数据，游戏可能尚未载入该数据或已修改过]";
// The page was loaded again (or another host found) while a command ran: what it found is gone.
inline constexpr std::string_view kGameReloadedReason = "[游戏已重新载入，请再试一次]";
inline constexpr std::string_view kGameReloadedText = "修改失败[游戏已重新载入，请再试一次]";

// Replaces the whole content of the status box.
void ShowStatus(Ui& ui, std::string_view text);
// Shows a failure in the status box: the text in the failure colour for a moment, waited
// through `wait` (empty: ui.WaitPumping, so the message loop keeps running), then the normal
// colour again.
void ShowStatusFailure(Ui& ui, std::string_view text, const std::function<void(int)>& wait = {});
// Appends (caption, code) to the restore list.
void AddRestoreItem(Ui& ui, std::string_view caption, int code);
// Empties every record list and the restore list together: their addresses belong to one
// page of one host, and after a reload or a new host they point at someone else's bytes.
void ClearRecordsAndRestoreList(Ui& ui);
// (end - start) ms as seconds with up to 13 significant digits: 1234 -> "1.234", 2000 -> "2".
std::string ElapsedText(std::uint64_t startMs, std::uint64_t endMs);

}  // namespace ui
