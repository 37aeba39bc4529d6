#include "catalogue/Restore.h"

#include <string>

#include "catalogue/RestoreTable.h"
#include "catalogue/UiRecordList.h"
#include "engine/Passes.h"
#include "ui/Definitions.h"

namespace catalogue {

namespace {

constexpr std::string_view kRestoringText = "正在还原中……";
constexpr std::string_view kRestoredSuffix = "  还原成功";
constexpr std::string_view kFailedSuffix = "  还原失败\r\n原因：未找到合适的还原数据";
constexpr std::string_view kAllRestoredText = "还原列表 一键还原成功";
constexpr std::string_view kNoneRestoredText = "还原列表 一键还原失败[没有一项写回了原数据]";
constexpr std::string_view kSomeRestoredText = "还原列表 一键还原部分失败[已还原";
constexpr std::string_view kSomeRestoredReason = "项未写回原数据]";
constexpr std::string_view kNoTargetSuffix = "  还原失败";
constexpr std::string_view kPartlyRestoredText = "  还原成功 ";
constexpr std::string_view kPartlyRestoredReason = "处[其余地址已被游戏改用，未写回]";
// Nothing went back: no place was recorded (the change found nothing), or every recorded
// place has since been reused by the game.
constexpr std::string_view kNothingRecordedReason = "[没有记录到修改过的地址，无需还原]";
constexpr std::string_view kAllReusedReason = "[记录的地址已被游戏改用，未写回]";
constexpr std::string_view kNothingFoundReason = "[未找到要还原的数据，游戏可能尚未载入该数据或已还原过]";

// The range check comes first, so an index of -1 or past the end never reaches the text and data
// calls.
bool ItemIs(ui::Ui& ui, int index, const std::string& caption, std::int64_t code) {
  return index >= 0 && index < ui.ItemCount(ui::kMainWindow, kRestoreList) &&
         ui.ItemText(ui::kMainWindow, kRestoreList, index) == caption &&
         ui.ItemData(ui::kMainWindow, kRestoreList, index) == code;
}

// The failure flash waits with messages running, so the list may have changed meanwhile;
// the item is then looked for by its caption and code.
void RemoveRestored(ui::Ui& ui, int index, const std::string& caption, std::int64_t code) {
  if (!ItemIs(ui, index, caption, code)) {
    index = -1;
    const int count = ui.ItemCount(ui::kMainWindow, kRestoreList);
    // With duplicate items the first match is taken; with no match the index stays -1 and nothing
    // is removed.
    for (int i = 0; i < count && index < 0; ++i) {
      if (ItemIs(ui, i, caption, code)) index = i;
    }
  }
  if (index >= 0) ui.RemoveItem(ui::kMainWindow, kRestoreList, index);
}

}  // namespace

bool RestoreSelected(const RunnerContext& context, int item, bool* putBack) {
  ui::Ui& ui = context.ui;
  if (putBack) *putBack = false;
  if (item < 0) item = ui.Selection(ui::kMainWindow, kRestoreList);
  if (item < 0 || item >= ui.ItemCount(ui::kMainWindow, kRestoreList)) return true;

  ShowStatus(ui, kRestoringText);
  const RunnerContext::GamePin pin = context.PinGame();
  const std::string caption = ui.ItemText(ui::kMainWindow, kRestoreList, item);
  const std::int64_t code = ui.ItemData(ui::kMainWindow, kRestoreList, item);
  const RestorePlan plan = PlanRestore(caption, static_cast<int>(code));
  const std::string noTargetText = caption + std::string(kNoTargetSuffix) + std::string(kNoTargetReason);

  const bool needsTarget =
      plan.action == RestorePlan::Action::WriteBack || plan.action == RestorePlan::Action::PetLevelPass;
  if (needsTarget && !RequireTarget(context, noTargetText)) return false;

  bool done = true;
  std::size_t recorded = 0;
  std::size_t restored = 0;
  std::string_view nothingReason;
  switch (plan.action) {
    case RestorePlan::Action::WriteBack:
      for (const RestoreWrite& write : plan.writes) {
        const UiRecordList record(ui, write.recordList, context.memory.AddressBits());
        const RecordLedger& ledger = *context.ledger;
        const std::string_view list = write.recordList;
        engine::GameMemory target = context.Target();
        const engine::RestoreCount count =
            engine::RestoreFromRecord(target, target.game().process, record, write.text,
                              [&ledger, list](engine::TargetAddress address) { return ledger.Written(list, address); });
        // The host went away in the middle: keep the item for another try.
        if (!count.opened) {
          ShowFailure(context, noTargetText);
          return false;
        }
        recorded += count.recorded;
        restored += count.restored;
      }
      if (recorded == 0) nothingReason = kNothingRecordedReason;
      else if (restored == 0) nothingReason = kAllReusedReason;
      break;
    case RestorePlan::Action::StopWantedOrderLock:
      // The wanted-order lock belongs to the value locks; until they hand over their stop,
      // the hook is empty and this restore only reports.
      if (context.stopWantedOrderLock) context.stopWantedOrderLock();
      break;
    case RestorePlan::Action::PetLevelPass:
      if (!RunStep(context, PetLevelRestoreStep())) {
        ShowFailure(context, caption + std::string(kNoTargetSuffix) +
                                 std::string(NothingDoneReason(context, context.lastPassStop)));
        return false;
      }
      if (context.lastPassWritten == 0) nothingReason = kNothingFoundReason;
      break;
    case RestorePlan::Action::None:
      done = false;
      break;
  }

  if (!done) {
    ShowFailure(context, caption + std::string(kFailedSuffix));
  } else if (!nothingReason.empty()) {
    ShowFailure(context, caption + std::string(kNoTargetSuffix) + std::string(nothingReason));
  } else if (restored < recorded) {
    // The game has since put other bytes at some places; those were left alone.
    ShowStatus(ui, caption + std::string(kPartlyRestoredText) + std::to_string(restored) + "/" +
                       std::to_string(recorded) + std::string(kPartlyRestoredReason));
  } else {
    ShowStatus(ui, caption + std::string(kRestoredSuffix));
  }
  if (putBack) *putBack = done && nothingReason.empty();
  RemoveRestored(ui, item, caption, code);
  // The player undid it: it is no longer one of this game's changes.
  if (context.changes) context.changes->Undone(context.Game(), caption, code);
  return true;
}

void RestoreAll(const RunnerContext& context) {
  ui::Ui& ui = context.ui;
  const int count = ui.ItemCount(ui::kMainWindow, kRestoreList);
  int tried = 0;
  int putBack = 0;
  for (int i = 0; i < count && ui.ItemCount(ui::kMainWindow, kRestoreList) > 0; ++i) {
    ui.SetSelection(ui::kMainWindow, kRestoreList, 0);
    bool itemPutBack = false;
    if (!RestoreSelected(context, 0, &itemPutBack)) return;  // no host: the failure text stays shown
    ++tried;
    if (itemPutBack) ++putBack;
  }
  context.Wait(kRestoreAllPauseMs);
  // The success is told only when every item put something back.
  if (tried > 0 && putBack == 0) {
    ShowFailure(context, std::string(kNoneRestoredText));
  } else if (putBack < tried) {
    ShowFailure(context, std::string(kSomeRestoredText) + std::to_string(putBack) + "/" + std::to_string(tried) +
                             "项，其余" + std::to_string(tried - putBack) + std::string(kSomeRestoredReason));
  } else {
    ShowStatus(ui, kAllRestoredText);
  }
}

}  // namespace catalogue
