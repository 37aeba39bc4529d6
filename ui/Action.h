#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// What an event of a window table does, by name. The tables bind events to these and the
// modules register their handlers for them, so a misspelt action does not compile. Each
// action is listed once, here; its name (the same word) is what the traces show.
namespace ui {

#define LANCHE_UI_ACTIONS(X)                                                                           \
  /* 窗口_启动 */                                                                                      \
  X(StartUpSequence) X(TerminateHostOnStartClose) X(HandOver) X(QuitWithConfirmation)                  \
  X(OpenGroupLink) X(OpenChatLink) X(OpenSiteLink) X(OpenDownloadPage)                                 \
  /* 窗口_主: the window, its panels and the restore list */                                           \
  X(MainWindowCreated) X(ConfirmMainClose) X(StopGuidedFlows) X(KeepTitleBarsActive) X(PanelCycle)     \
  X(OpenHyperlink) X(OpenScanner) X(RestoreSelected) X(ShowRestoreMenu)                                \
  /* 窗口_主: the game page, the character panels and the locks */                                     \
  X(JumpToAddress) X(FetchLatestGameAddress) X(ChangeClass) X(NinetyMillionSouls) X(MillionSouls)      \
  X(MillionSoulsNegativeRestore) X(SecondPlayer) X(CharacterLock) X(CharacterLockPlayer)               \
  X(CharacterLockRestore) X(LevelSkipSearch) X(ToggleLevelSkipLock) X(LevelSkipLockTick)               \
  X(RestartLevelSkipSearch) X(LeaveLevelSkip) X(PlantingHotKey)                                        \
  /* 窗口_主: the custom modification and the auto-clicker */                                          \
  X(RunCustomModification) X(CustomQuickTicked) X(CustomExtremeTicked) X(SimulatedClickTick)           \
  X(ConfirmClickSettings) X(StartAutoClick) X(SmartClickTick) X(LeaveAutoClick) X(SmartClickHotKey)    \
  X(EndClickHotKey) X(AutoClickHotKey) X(MisplacedClickHotKey) X(UseClickHotKey)                       \
  /* 窗口_互转换, 窗口_代码查询, 窗口_极限计算 */                                                      \
  X(ConverterTick) X(ConverterCopy) X(CodeLookupFilter) X(CodeLookupSearch) X(CodeLookupCopyAll)       \
  X(CodeLookupDestroying) X(CalculatorEvaluate) X(CalculatorEmpty) X(CalculatorPreset)                 \
  X(CalculatorClear) X(CalculatorCopy)                                                                 \
  /* 窗口_扫描器 */                                                                                    \
  X(ScannerCreated) X(ScannerDestroying) X(ScannerFirstSearch) X(ScannerNextSearch)                    \
  X(ScannerCancelSearch) X(ScannerSearchModeSelected) X(ScannerAddressBase)                            \
  X(ScannerDeleteSelectedResults) X(ScannerDeleteAllResults) X(ScannerPullResult)                      \
  X(ScannerPullSelectedResults) X(ScannerPullAllResults) X(ScannerInsertAddress)                       \
  X(ScannerInsertTypeSelected) X(ScannerLockAll) X(ScannerLockSelected) X(ScannerUnlockAll)            \
  X(ScannerDeleteSelectedLocked) X(ScannerDeleteAllLocked) X(ScannerEditLockedEntry)                   \
  X(ScannerShowRoughText) X(ScannerLockMenu) X(ScannerResultMenu) X(OpenMemoryBrowser)                 \
  /* 窗口_内存浏览, 窗口_更改 */                                                                       \
  X(MemoryBrowserCreated) X(MemoryBrowserDestroying) X(MemoryBrowserEditCell) X(MemoryBrowserEditDone) \
  X(MemoryBrowserEditKeyUp) X(EditDialogCreated) X(EditDialogOk) X(EditDialogCancel)

enum class Action : std::uint8_t {
  None,  // nothing bound
#define LANCHE_UI_ACTION_ENUM(name) name,
  LANCHE_UI_ACTIONS(LANCHE_UI_ACTION_ENUM)
#undef LANCHE_UI_ACTION_ENUM
};

inline constexpr std::size_t kActionCount = 1
#define LANCHE_UI_ACTION_COUNT(name) +1
    LANCHE_UI_ACTIONS(LANCHE_UI_ACTION_COUNT)
#undef LANCHE_UI_ACTION_COUNT
    ;

// The action's name for traces ("PanelCycle"); "None" for Action::None.
constexpr std::string_view ActionName(Action action) {
  constexpr std::string_view kNames[] = {
      "None",
#define LANCHE_UI_ACTION_NAME(name) #name,
      LANCHE_UI_ACTIONS(LANCHE_UI_ACTION_NAME)
#undef LANCHE_UI_ACTION_NAME
  };
  const auto index = static_cast<std::size_t>(action);
  return index < kActionCount ? kNames[index] : "?";
}

}  // namespace ui
