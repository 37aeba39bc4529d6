#include "catalogue/RecordEntryRows.h"

#include <utility>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

namespace {

PatchEntry Record(PatchEntry entry) {
  entry.behaviour = PatchBehaviour::Record;
  return entry;
}

}  // namespace

std::vector<PatchEntry> RecordEntryRows() {
  std::vector<PatchEntry> rows;
  // The code patches search the game's private memory only; their steps give the bytes.
  rows.push_back(Record(
      AskingFirst(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "逆天", "一键上亿幸运"}),
                               {HexStep("8B 42 3C 8B 4A 40", "8B 42 70 8B 4A 70")},
                               "一键上亿幸运修改成功  耗时：", Seconds::Yes),
                  "你是否打开过一次背包？")));
  // Luck is written into the character records found by their class markers; it goes on
  // only when the player says the luck has not reached 20 yet.
  rows.push_back(Record(
      AskingFirst(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "逆天", "一键九千万幸运"}),
                               {}, "一键九千万幸运 修改成功  重新进图即可  耗时：", Seconds::Yes),
                  "你的幸运是否达到了20？", ConfirmQuestion::GoOnWhen::No)));
  rows.push_back(Record(
      OneShotEntry(family::kGeneral, MenuPath({"综合修改", "逆天", "灵魂翻千万倍并无限循环"}),
                   {HexStep("2B CA 89 48 18 8B 50 08", "2B CA 89 48 19 8B 50 08")},
                   "灵魂翻千万倍并无限循环  修改成功  重新进图即可  耗时：", Seconds::Yes)));
  return rows;
}

}  // namespace catalogue
