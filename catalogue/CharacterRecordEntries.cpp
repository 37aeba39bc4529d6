/*
 * Carries out the record and code changes behind the character panels' buttons and some menu
 * commands. A button's handler reads its controls and hands plain values to a second overload,
 * which searches the target, writes, and counts the writes. Only a count above zero lets a run go
 * on to note its change and show the done text with the seconds. The note of a panel change holds
 * a call to that second overload with the same values, so making it again does not read the
 * controls.
 */
#include "catalogue/CharacterRecordEntries.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "catalogue/CharacterRecord.h"
#include "engine/Encodings.h"
#include "engine/Passes.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Ui.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

namespace {

constexpr std::int32_t kNinetyMillion = 95000000;
constexpr std::string_view kSameClassText = "两个人物都一样，你叫我怎么改";
constexpr std::string_view kClassChangedText = "修改成功  重新进图即可  耗时：";
constexpr std::string_view kSoulsDoneText = "指定人物上九千万灵魂  修改成功  重新进图即可  耗时：";
constexpr std::string_view kSecondPlayerDoneText = "单存档开双人  修改成功  重新进图即可  耗时：";
constexpr std::string_view kConsoleDoneText = "自定义百万灵魂  修改成功！ 耗时：";
constexpr std::string_view kConsoleRestoredText = "自定义百万灵魂  还原成功！ 耗时：";
constexpr std::string_view kConsoleRestoringText = "正在还原……";
constexpr std::string_view kConsoleNotAByteText = "修改失败[数值须为一个字节（00-99）]";

// Nothing written: the failure with its reason instead of the done text.
bool Changed(const RunnerContext& context, std::size_t written, engine::PassStop stop,
             std::string_view failed = "修改失败") {
  // One write is enough: if three records were found and one was written, the run counts as done
  // and the stop reason is not shown.
  if (written > 0) return true;
  ShowFailure(context, std::string(failed) + std::string(NothingDoneReason(context, stop)));
  return false;
}

// The question comes before the start tick, so the time the player takes to answer is not part of
// the seconds shown.
void RunLuck(const RunnerContext& context, const PatchEntry& row) {
  if (row.confirmText && !AskToGoOn(context.ui, *row.confirmText)) return;
  const RunnerContext::GamePin pin = context.PinGame();
  if (!RequireTarget(context)) return;
  const std::uint64_t start = context.Now();
  ShowStatus(context.ui, row.runningText);
  engine::PassStop stop = engine::PassStop::None;
  const engine::HitList records = FindAllClassRecords(context, &stop);
  // 95000000 is 0x05A995C0, so the field receives C0 95 A9 05.
  if (!Changed(context, WriteBeforeEach(context, records, kLuckDistance, engine::Int32Bytes(kNinetyMillion)), stop))
    return;
  NoteEntryChanged(context, row);
  ShowDoneWithSeconds(context, row.doneText, start);
}

// Steps run in order, and each one searches memory as the steps before it left it. Reordering the
// steps of a row can therefore change what is found.
void RunCodePatch(const RunnerContext& context, const PatchEntry& row) {
  if (row.confirmText && !AskToGoOn(context.ui, *row.confirmText)) return;
  const RunnerContext::GamePin pin = context.PinGame();
  if (!RequireTarget(context)) return;
  const std::uint64_t start = context.Now();
  ShowStatus(context.ui, row.runningText);
  engine::GameMemory target = context.Target();
  const std::optional<std::uint32_t> id(target.game().process);
  std::size_t written = 0;
  engine::PassStop stop = engine::PassStop::None;
  for (const PatchStep& step : row.steps) {
    const engine::ByteString replacement = engine::HexByteText(step.replace);
    engine::PassStop why = engine::PassStop::None;
    // The whole search ends before the first write of the step, so a replacement just written is
    // not picked up as a new hit of the same step.
    for (engine::TargetAddress hit :
         engine::FindAllPrivate(target, id, engine::HexByteText(step.search), context.PassYield(), &why))
      if (engine::WriteBytes(target, id, hit, replacement)) ++written;
    // The first reason is kept, and a stopped step does not keep the later ones from running.
    if (stop == engine::PassStop::None) stop = why;
  }
  if (!Changed(context, written, stop)) return;
  NoteEntryChanged(context, row);
  ShowDoneWithSeconds(context, row.doneText, start);
}

// A panel button's change, made again with what was chosen for it then.
void NotePanelChange(const RunnerContext& context, std::string_view key, std::function<void()> again) {
  ChangeNote note;
  note.key = common::CommandKey{std::string(key)};
  // An empty function would mean running the menu command named by the key, and a panel key names
  // none, so it has to be set here.
  note.again = std::move(again);
  NoteChange(context, std::move(note));
}

}  // namespace

void ChangeClass(const RunnerContext& context) {
  ChangeClass(context, SelectedClass(context.ui, ui::main::组合框1), SelectedClass(context.ui, ui::main::组合框2));
}

void ChangeClass(const RunnerContext& context, int current, int wanted) {
  ui::Ui& ui = context.ui;
  const RunnerContext::GamePin pin = context.PinGame();
  const std::uint64_t start = context.Now();
  // This also holds when neither box has a choice, since both then give 0. It is tested before a
  // target is required, so the message appears without a game too.
  if (current == wanted) {
    ui.ShowMessage(kSameClassText);
    return;
  }
  if (!RequireTarget(context)) return;
  ShowStatus(ui, kRunningText);
  // No wanted class means no marker to write; a record is never given class 0.
  const engine::ByteString marker = ClassMarker(wanted);
  std::size_t written = 0;
  engine::PassStop stop = engine::PassStop::None;
  if (!marker.empty()) {
    // With no current class the list is empty, and the run ends in the failure text.
    const engine::HitList records = FindClassRecords(context, current, &stop);
    engine::GameMemory target = context.Target();
    const std::optional<std::uint32_t> id(target.game().process);
    // The marker is written over the hit itself, not before it. Markers differ only in byte 0, so
    // going from class 1 to 3 turns 01 into 03. From then on the record is found as class 3, and a
    // second run from 1 no longer finds it.
    for (engine::TargetAddress hit : records)
      if (engine::WriteBytes(target, id, hit, marker)) ++written;
  }
  if (!Changed(context, written, stop)) return;
  // The note keeps the address of the context, not a copy, so the context must outlive the note.
  const RunnerContext* c = &context;
  NotePanelChange(context, kClassChangeKey, [c, current, wanted] { ChangeClass(*c, current, wanted); });
  ShowDoneWithSeconds(context, kClassChangedText, start);
}

void NinetyMillionSouls(const RunnerContext& context) {
  NinetyMillionSouls(context, SelectedClass(context.ui, ui::main::组合框3));
}

void NinetyMillionSouls(const RunnerContext& context, int classNumber) {
  const RunnerContext::GamePin pin = context.PinGame();
  if (!RequireTarget(context)) return;
  const std::uint64_t start = context.Now();
  ShowStatus(context.ui, kRunningText);
  engine::PassStop stop = engine::PassStop::None;
  // Class 0 finds no records, so a run without a choice writes nothing and reports failure.
  const engine::HitList records = FindClassRecords(context, classNumber, &stop);
  if (!Changed(context, WriteBeforeEach(context, records, kSoulsDistance, engine::Int32Bytes(kNinetyMillion)), stop))
    return;
  const RunnerContext* c = &context;
  NotePanelChange(context, kSoulsKey, [c, classNumber] { NinetyMillionSouls(*c, classNumber); });
  ShowDoneWithSeconds(context, kSoulsDoneText, start);
}

void OpenSecondPlayer(const RunnerContext& context) {
  OpenSecondPlayer(context, SelectedClass(context.ui, ui::main::组合框4));
}

void OpenSecondPlayer(const RunnerContext& context, int secondPlayer) {
  const RunnerContext::GamePin pin = context.PinGame();
  if (!RequireTarget(context)) return;
  const std::uint64_t start = context.Now();
  ShowStatus(context.ui, kRunningText);
  engine::PassStop stop = engine::PassStop::None;
  const engine::HitList records = FindAllClassRecords(context, &stop);
  // The number goes in as four bytes, 02 00 00 00 for class 2, into the records of all four
  // classes and not just those of the chosen one.
  if (!Changed(context, WriteBeforeEach(context, records, kSecondPlayerDistance, engine::Int32Bytes(secondPlayer)),
               stop))
    return;
  const RunnerContext* c = &context;
  NotePanelChange(context, kSecondPlayerKey, [c, secondPlayer] { OpenSecondPlayer(*c, secondPlayer); });
  ShowDoneWithSeconds(context, kSecondPlayerDoneText, start);
}

std::string SoulConsoleText(std::string_view typed) {
  // "18" gives back kSoulInstruction, while "25" gives 8B 42 14 8B 4A 25 03 C1 8B 4D F0. The text
  // is not checked here; SoulConsole compares the byte count.
  return "8B 42 14 8B 4A " + std::string(typed) + " 03 C1 8B 4D F0";
}

void SoulConsole(const RunnerContext& context, bool restore) {
  SoulConsole(context, restore, context.ui.Text(ui::kMainWindow, ui::main::编辑框4));
}

// A change searches for the original instruction, so where one value is already in place, another
// needs a restore first. A restore searches for the instruction with the given value in it, so
// that value must be the one written before.
void SoulConsole(const RunnerContext& context, bool restore, const std::string& value) {
  const RunnerContext::GamePin pin = context.PinGame();
  if (!RequireTarget(context)) return;
  const std::uint64_t start = context.Now();
  ShowStatus(context.ui, restore ? kConsoleRestoringText : kRunningText);
  const engine::ByteString original = engine::HexByteText(kSoulInstruction);
  const engine::ByteString typed = engine::HexByteText(SoulConsoleText(value));
  // A typed text with blanks in it would make more or fewer bytes than the instruction has
  // and shift the game's code after it; only a same-length change is written.
  if (typed.size() != original.size()) {
    ShowFailure(context, kConsoleNotAByteText);
    return;
  }
  engine::GameMemory target = context.Target();
  engine::PassStop stop = engine::PassStop::None;
  std::size_t written = 0;
  engine::ReplaceAll(target, target.game().process, restore ? typed : original, restore ? original : typed, nullptr,
                     context.PassYield(), &stop, &written);
  if (!Changed(context, written, stop, restore ? "还原失败" : "修改失败")) return;
  // Change and restore must use the same key, or the restore would leave the change in the list of
  // those to make again.
  const common::CommandKey key{std::string(kSoulConsoleKey)};
  if (restore) {
    NoteWithdrawn(context, key);
  } else {
    const RunnerContext* c = &context;
    // The closure always passes false: a restore withdraws the change and is not itself something
    // to repeat.
    NotePanelChange(context, kSoulConsoleKey, [c, value] { SoulConsole(*c, false, value); });
  }
  ShowDoneWithSeconds(context, restore ? kConsoleRestoredText : kConsoleDoneText, start);
}

void RunRecordEntry(const RunnerContext& context, const PatchEntry& row) {
  // Only the path decides, so a row with another path is run as a code patch from its steps.
  if (row.key.path == kLuckCommand) {
    RunLuck(context, row);
  } else {
    RunCodePatch(context, row);
  }
}

void RegisterCharacterRecordHandlers(ui::HandlerRegistry& handlers, const RunnerContext& context) {
  // The handlers hold only this pointer and read the controls at each click, not at registration.
  const RunnerContext* c = &context;
  handlers.Register(ui::Action::ChangeClass, [c](ui::EventArgs&) { ChangeClass(*c); });
  handlers.Register(ui::Action::NinetyMillionSouls, [c](ui::EventArgs&) { NinetyMillionSouls(*c); });
  handlers.Register(ui::Action::SecondPlayer, [c](ui::EventArgs&) { OpenSecondPlayer(*c); });
  handlers.Register(ui::Action::MillionSouls, [c](ui::EventArgs&) { SoulConsole(*c, false); });
  handlers.Register(ui::Action::MillionSoulsNegativeRestore, [c](ui::EventArgs&) { SoulConsole(*c, true); });
}

}  // namespace catalogue
