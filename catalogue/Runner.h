#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/PatchEntry.h"
#include "engine/TargetMemory.h"
#include "engine/WalkRegions.h"

namespace ui {
class Ui;
}

// Milliseconds of a monotonic clock.
using TickSource = std::function<std::uint64_t()>;
std::uint64_t MonotonicTicks();

// Trims this application's own working set (Windows); elsewhere nothing.
void TrimOwnWorkingSet();

// What the catalogue's handlers work against: the windows, the target's memory and the
// program-wide services. Hooks left empty take the defaults named beside them; tests fill
// them to watch or steer a run.
struct RunnerContext {
  RunnerContext(ui::Ui& windows, TargetMemory& target) : ui(windows), memory(target) {}

  ui::Ui& ui;
  TargetMemory& memory;
  std::function<std::uint32_t()> targetId;  // empty: the program-wide TargetProcessId()
  TickSource ticks;                         // empty: MonotonicTicks
  YieldFn yield;                            // empty: ui.PumpMessages(), after every region
  std::function<void(int)> wait;            // empty: ui.WaitPumping(ms)
  std::function<void()> trimWorkingSet;     // empty: nothing
  // Restore code 100 stops the wanted-order lock; empty until the value locks provide it.
  std::function<void()> stopWantedOrderLock;
  // Commands carried out by guided flows; empty until those flows are registered.
  std::function<void(const PatchEntry&)> runGuided;

  std::uint32_t TargetId() const;
  std::uint64_t Now() const;
  YieldFn PassYield() const;
  void Wait(int milliseconds) const;
};

inline constexpr std::string_view kStatusBox = "编辑框_修改提示";
inline constexpr std::string_view kRestoreList = "列表框_还原修改";
inline constexpr std::string_view kRunningText = "正在修改中……";
inline constexpr std::string_view kSecondsUnit = "秒";

// Runs one catalogue entry on the window thread: question, running text, its steps one
// full pass after another, restore item, done text. Has no failure outcome.
void RunPatch(const RunnerContext& context, const PatchEntry& entry);

// Replaces the whole content of the status box.
void ShowStatus(ui::Ui& ui, std::string_view text);
// Appends (caption, code) to the restore list.
void AddRestoreItem(ui::Ui& ui, std::string_view caption, int code);
// (end - start) ms as seconds with up to 13 significant digits: 1234 -> "1.234", 2000 -> "2".
std::string ElapsedText(std::uint64_t startMs, std::uint64_t endMs);
// The done text followed by the seconds since `startMs` and "秒".
void ShowDoneWithSeconds(const RunnerContext& context, std::string_view doneText, std::uint64_t startMs);

// Asks the entry's question; true when the answer is the one on which the entry goes on.
bool AskToGoOn(ui::Ui& ui, const ConfirmQuestion& question);

// The catalogue wrappers, one per PatchKind: both texts to bytes, then one ReplaceAll over
// the target; RecordedText appends its hits to the named hidden list box.
void ReplaceRecordedText(const RunnerContext& context, std::string_view search, std::string_view replace,
                         std::string_view recordList);
void ReplacePlainText(const RunnerContext& context, std::string_view search, std::string_view replace);
void ReplaceHexBytes(const RunnerContext& context, std::string_view search, std::string_view replace);
void ReplaceDoubleNumber(const RunnerContext& context, std::string_view search, std::string_view replace);
void ReplaceInt32Number(const RunnerContext& context, std::string_view search, std::string_view replace);
// The wrapper of the step's kind.
void RunStep(const RunnerContext& context, const PatchStep& step);
