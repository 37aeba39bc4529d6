#pragma once
#include <string>
#include <string_view>

#include "catalogue/PatchEntry.h"
#include "catalogue/Runner.h"
namespace ui {
class HandlerRegistry;
}

namespace catalogue {

// The entries that write into the character records or patch the game's code through the
// private-memory search, started by the buttons of 分组框_转职 and 分组框_网页 and by menu
// commands. Each takes the start tick, shows its running text and ends with its done text
// and the seconds; none verifies what it wrote.

inline constexpr std::string_view kLuckCommand = "综合修改 > 逆天 > 一键九千万幸运";
// The game's instruction whose sixth byte the soul console sets.
inline constexpr std::string_view kSoulInstruction = "8B 42 14 8B 4A 18 03 C1 8B 4D F0";

// The keys the panels' changes are kept apart by among a game's changes (the groups'
// captions).
inline constexpr std::string_view kClassChangeKey = "人物一键转职";
inline constexpr std::string_view kSoulsKey = "人物九千万灵魂";
inline constexpr std::string_view kSecondPlayerKey = "单存档开双人";
inline constexpr std::string_view kSoulConsoleKey = "BT一键百万灵魂控制台";

// Each button reads its combo box or text box, then makes the change with what it read; the
// change is noted with that, so it can be made again as it was.
// "转职": every marker of 组合框1's class becomes the marker of 组合框2's class.
void ChangeClass(const RunnerContext& context);
void ChangeClass(const RunnerContext& context, int current, int wanted);
// "一键九千万灵魂": 95000000 souls for 组合框3's class.
void NinetyMillionSouls(const RunnerContext& context);
void NinetyMillionSouls(const RunnerContext& context, int classNumber);
// "单存档开双人": 组合框4's class as the second player of every record.
void OpenSecondPlayer(const RunnerContext& context);
void OpenSecondPlayer(const RunnerContext& context, int secondPlayer);
// "修改" (restore false) and "负数还原" (restore true) of the soul console, value from 编辑框4;
// a restore that put the instruction back takes the console's change back.
void SoulConsole(const RunnerContext& context, bool restore);
void SoulConsole(const RunnerContext& context, bool restore, const std::string& value);
// The instruction bytes with `typed` as its sixth byte.
std::string SoulConsoleText(std::string_view typed);

// The menu commands, from their catalogue rows: "一键九千万幸运" (95000000 luck in every
// record, question first) and the code patches (each step's bytes searched in private
// memory and replaced at every hit).
void RunRecordEntry(const RunnerContext& context, const PatchEntry& row);

// The panel buttons: "ChangeClass", "NinetyMillionSouls", "SecondPlayer", "MillionSouls",
// "MillionSoulsNegativeRestore". The context must outlive the registry.
void RegisterCharacterRecordHandlers(ui::HandlerRegistry& handlers, const RunnerContext& context);

}  // namespace catalogue
