#include "catalogue/Restore.h"

#include <string>

#include "catalogue/RestoreTable.h"
#include "catalogue/UiRecordList.h"
#include "engine/Passes.h"
#include "ui/Definitions.h"

namespace {

constexpr std::string_view kRestoringText = "正在还原中……";
constexpr std::string_view kRestoredSuffix = "  还原成功";
constexpr std::string_view kFailedSuffix = "  还原失败\r\n原因：未找到合适的还原数据";
constexpr std::string_view kAllRestoredText = "还原列表 一键还原成功";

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
    for (int i = 0; i < count && index < 0; ++i) {
      if (ItemIs(ui, i, caption, code)) index = i;
    }
  }
  if (index >= 0) ui.RemoveItem(ui::kMainWindow, kRestoreList, index);
}

}  // namespace

void RestoreSelected(const RunnerContext& context, int item) {
  ui::Ui& ui = context.ui;
  if (item < 0) item = ui.Selection(ui::kMainWindow, kRestoreList);
  if (item < 0 || item >= ui.ItemCount(ui::kMainWindow, kRestoreList)) return;

  ShowStatus(ui, kRestoringText);
  const std::string caption = ui.ItemText(ui::kMainWindow, kRestoreList, item);
  const std::int64_t code = ui.ItemData(ui::kMainWindow, kRestoreList, item);
  const RestorePlan plan = PlanRestore(caption, static_cast<int>(code));

  bool done = true;
  switch (plan.action) {
    case RestorePlan::Action::WriteBack:
      for (const RestoreWrite& write : plan.writes) {
        const UiRecordList record(ui, write.recordList, context.memory.AddressBits());
        RestoreFromRecord(context.memory, context.TargetId(), record, write.text);
      }
      break;
    case RestorePlan::Action::StopWantedOrderLock:
      // The wanted-order lock belongs to the value locks; until they hand over their stop,
      // the hook is empty and this restore only reports.
      if (context.stopWantedOrderLock) context.stopWantedOrderLock();
      break;
    case RestorePlan::Action::PetLevelPass:
      RunStep(context, PetLevelRestoreStep());
      break;
    case RestorePlan::Action::None:
      done = false;
      break;
  }

  if (done) {
    ShowStatus(ui, caption + std::string(kRestoredSuffix));
  } else {
    ShowStatus(ui, caption + std::string(kFailedSuffix));
    ui.SetTextColour(ui::kMainWindow, kStatusBox, kStatusFailureColour);
    context.Wait(kRestoreFailureFlashMs);
    ui.SetTextColour(ui::kMainWindow, kStatusBox, kStatusNormalColour);
  }
  RemoveRestored(ui, item, caption, code);
}

void RestoreAll(const RunnerContext& context) {
  ui::Ui& ui = context.ui;
  const int count = ui.ItemCount(ui::kMainWindow, kRestoreList);
  for (int i = 0; i < count && ui.ItemCount(ui::kMainWindow, kRestoreList) > 0; ++i) {
    ui.SetSelection(ui::kMainWindow, kRestoreList, 0);
    RestoreSelected(context, 0);
  }
  context.Wait(kRestoreAllPauseMs);
  ShowStatus(ui, kAllRestoredText);
}
