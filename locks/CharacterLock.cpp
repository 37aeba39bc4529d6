/*
 * Sets one flag in the found records of a chosen role, with a single write pass per click. The
 * button handler reads role, player and mode from the window and hands them to the four-argument
 * overload, which pins the game, checks its preconditions, searches, writes and then updates the
 * change notes. A noted lock calls that same overload again, so repeating it doesn't depend on
 * what the controls show by then.
 */
#include "locks/CharacterLock.h"

#include <string>
#include <utility>

#include "catalogue/CharacterRecord.h"
#include "engine/Encodings.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/controls/MainControls.h"

namespace locks {

namespace main = ui::main;
using ui::kMainWindow;

namespace {

constexpr std::string_view kNoRoleLockText = "锁定失败[未选择要锁定的人物]";
constexpr std::string_view kNoRoleRestoreText = "还原失败[未选择要还原的人物]";
constexpr std::string_view kNoRecordLockText = "锁定失败[未找到该人物的数据，未作任何修改]";
constexpr std::string_view kNoRecordRestoreText = "还原失败[未找到该人物的数据，未作任何修改]";

std::string_view DoneText(bool secondPlayer, bool restore) {
  if (restore) return secondPlayer ? "2P人物还原成功  耗时：" : "1P人物还原成功  耗时：";
  return secondPlayer ? "2P人物锁定成功  耗时：" : "1P人物锁定成功  耗时：";
}

}  // namespace

void RelabelCharacterLock(ui::Ui& ui) {
  const bool restore = ui.IsChecked(kMainWindow, main::选择框1);
  ui.SetText(kMainWindow, main::透明标签2, restore ? kRestoreRoleLabel : kLockRoleLabel);
  ui.SetText(kMainWindow, main::按钮5, restore ? kRestoreCaption : kLockCaption);
}

// The player is not part of the key: locking role 3 for 1P and later for 2P both give 人物锁定·3, and
// a restore finds it from the role alone.
common::CommandKey CharacterLockKey(int role) {
  return common::CommandKey{std::string(kCharacterLockName) + "·" + std::to_string(role)};
}

void CharacterLock(const catalogue::RunnerContext& context) {
  ui::Ui& ui = context.ui;
  CharacterLock(context, catalogue::SelectedClass(ui, main::组合框5), ui.IsChecked(kMainWindow, main::单选框2),
                ui.IsChecked(kMainWindow, main::选择框1));
}

void CharacterLock(const catalogue::RunnerContext& context, int role, bool secondPlayer, bool restore) {
  ui::Ui& ui = context.ui;
  // Searched and written in one game: a reload while the search lets messages through must
  // not receive the old page's records.
  const catalogue::RunnerContext::GamePin pin = context.PinGame();
  const std::uint64_t start = context.Now();
  ui::ShowStatus(ui, catalogue::kRunningText);
  // 组合框5 starts with no role chosen.
  if (role == 0) {
    catalogue::ShowFailure(context, restore ? kNoRoleRestoreText : kNoRoleLockText);
    return;
  }
  if (!catalogue::RequireTarget(context)) return;
  engine::PassStop stop = engine::PassStop::None;
  const engine::HitList records = catalogue::FindClassRecords(context, role, &stop);
  const std::string_view failed = restore ? "还原失败" : "锁定失败";
  if (records.empty()) {
    // An empty list is reported as "no record" only if the search ran to its end in a game that is
    // still current; otherwise the stop or the ended game is the reason.
    if (stop == engine::PassStop::None && context.Target().Current())
      catalogue::ShowFailure(context, restore ? kNoRecordRestoreText : kNoRecordLockText);
    else
      catalogue::ShowFailure(context, std::string(failed) + std::string(catalogue::NothingDoneReason(context, stop)));
    return;
  }
  // 1P lock: false == false gives 1. 2P lock: true == false gives 0. Restoring swaps the two.
  const std::int32_t flag = secondPlayer == restore ? 1 : 0;
  if (catalogue::WriteBeforeEach(context, records, catalogue::kLockedDistance, engine::Int32Bytes(flag)) == 0) {
    catalogue::ShowFailure(context, std::string(failed) + std::string(catalogue::NothingDoneReason(context)));
    return;
  }
  // One change per role: the latest lock of it, taken back by its restore.
  if (restore) {
    catalogue::NoteWithdrawn(context, CharacterLockKey(role));
  } else {
    catalogue::ChangeNote note;
    note.key = CharacterLockKey(role);
    // The note keeps the context's address, so the context must outlive it; role and player are
    // copied.
    const catalogue::RunnerContext* c = &context;
    note.again = [c, role, secondPlayer] { CharacterLock(*c, role, secondPlayer, false); };
    catalogue::NoteChange(context, std::move(note));
  }
  catalogue::ShowDoneWithSeconds(context, DoneText(secondPlayer, restore), start);
}

}  // namespace locks
