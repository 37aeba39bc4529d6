#pragma once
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
// of points in order ("智能点击"). Everything runs on the window thread.
namespace tools {

enum class SinglePointMode { Auto, Misplaced, Use };

class Clicker {
 public:
  // `clearWhiteScreen` sends "清除白屏" to the game host. All references must outlive the
  // clicker.
  Clicker(ui::Ui& ui, InputSink& input, std::function<void()> clearWhiteScreen);

  // Single-point modes: the menu item arms Home for the mode; Home then starts and, the
  // next time, stops the clicking.
  void Arm(SinglePointMode mode);
  void ToggleSinglePoint(SinglePointMode mode);
  void SinglePointTick();

  // Smart click.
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
  // At most one Home registration is alive: a new one replaces the old.
  void RegisterHome(std::string_view label);
  void UnregisterHome();
  void HideShowAndClearWhiteScreen();

  ui::Ui& ui_;
  InputSink& input_;
  std::function<void()> clearWhiteScreen_;
  std::vector<ScreenPoint> points_;  // shared by every mode
  SinglePointMode mode_ = SinglePointMode::Auto;
  int steps_ = 0;
  int interval_ = 0;
  int recorded_ = 0;
  int hotKey_ = 0;
};

// The menu commands "辅助工具 > 自动点击 / 错位点击 / 使用点击 / 智能点击" and the handlers of
// 窗口_主's auto-click band, its hot-key labels and its two timers.
void RegisterClicker(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, Clicker& clicker);

// For the program (Windows builds): a clicker over the system's input, registered as above;
// lives as long as the program.
Clicker& RegisterClicker(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, ui::Ui& ui,
                         std::function<void()> clearWhiteScreen);

}  // namespace tools
