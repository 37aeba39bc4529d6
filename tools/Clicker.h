#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/ClickerInput.h"

namespace menu {
class CommandRegistry;
}
namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

// The auto-clicker of 窗口_主: points marked with the Home key are clicked again and again on
// a timer, either one point in a fixed pattern ("自动点击", "错位点击", "使用点击") or a series
// of points in order ("智能点击"). The two families share the Home key: the family that takes
// it stops the other. A click goes only to the game: while 窗口_主 is not the foreground
// window, or something else lies over a point, the tick clicks nothing and the clicker says
// it waits. Everything runs on the window thread.
namespace tools {

enum class SinglePointMode { Auto, Misplaced, Use };

class Clicker {
 public:
  // `clearWhiteScreen` sends "清除白屏" to the game host; `gameWindow` gives the host window
  // embedded in 窗口_主 (0: none, and nothing is clicked). All references must outlive the
  // clicker.
  Clicker(ui::Ui& ui, InputSink& input, std::function<void()> clearWhiteScreen,
          std::function<std::uint64_t()> gameWindow);

  // Single-point modes: the menu item arms Home for the mode; Home then starts and, the
  // next time, stops the clicking. Arming stops the smart click.
  void Arm(SinglePointMode mode);
  void ToggleSinglePoint(SinglePointMode mode);
  void SinglePointTick();

  // Smart click. "确认" and "启动点击" stop a single-point mode.
  void ShowBand();
  void ConfirmSettings();
  void RecordPoint();
  void StartClicking();
  void SmartTick();
  void EndClicking();
  void Leave();

  // The Home registration alive (0 when none).
  int hotKey() const { return hotKey_; }
  const std::vector<ScreenPoint>& points() const { return points_; }

 private:
  enum class SingleState { Idle, Armed, Clicking };
  enum class SmartState { Idle, Recording, Ready, Clicking };

  // At most one Home registration is alive: a new one replaces the old. False when the
  // system refused the key (another program holds it).
  bool RegisterHome(std::string_view label);
  void UnregisterHome();
  void HideShowAndClearWhiteScreen();
  // The other family gives Home up: its timer stops, its controls go back to idle.
  void StopSinglePoint();
  void StopSmart();
  // Whether the game host's window lies under the point and 窗口_主 is the window the player
  // works in.
  bool GameUnder(ScreenPoint at);
  // Clicks the points in order when the game lies under every one; false when the tick is
  // skipped (or cut short, when a click brought something up over the game).
  bool ClickGame(const std::vector<ScreenPoint>& targets);
  // A skipped tick says once that the clicker waits; the next tick that clicks says it runs.
  void ShowSingleWaiting(bool waiting);
  void ShowSmartWaiting(bool waiting);

  ui::Ui& ui_;
  InputSink& input_;
  std::function<void()> clearWhiteScreen_;
  std::function<std::uint64_t()> gameWindow_;
  std::vector<ScreenPoint> points_;  // shared by every mode
  SinglePointMode mode_ = SinglePointMode::Auto;
  int steps_ = 0;
  int interval_ = 0;
  int recorded_ = 0;
  int hotKey_ = 0;
  SingleState single_ = SingleState::Idle;
  SmartState smart_ = SmartState::Idle;
  bool singleWaiting_ = false;
  bool smartWaiting_ = false;
};

// The menu commands "辅助工具 > 自动点击 / 错位点击 / 使用点击 / 智能点击" and the handlers of
// 窗口_主's auto-click band, its hot-key labels and its two timers.
void RegisterClicker(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, Clicker& clicker);

}  // namespace tools
