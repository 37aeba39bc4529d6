#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "menu/CommandIds.h"

namespace menu {
class CommandRegistry;
class MenuBinding;
}  // namespace menu

namespace launcher {

class HostLauncher;

// One of the speeds of "增强功能" › "游戏速度", in thousandths of the real speed.
struct SpeedChoice {
  menu::CommandId command;
  std::uint32_t speed;
  std::string_view name;  // as the status box says it
};
std::span<const SpeedChoice> SpeedChoices();

// The speed of the game host's clocks, as this run has set it: sent with the host command
// "游戏速度", shown checked in the menu and said in the status box. Every host starts at
// the real speed, and the menu says so whenever a new one is taken up.
class GameSpeedControl {
 public:
  // Both must outlive the control.
  GameSpeedControl(HostLauncher& launcher, menu::MenuBinding& menu);

  // Sends the speed; once the host answers that its clocks run at it, it is the current one
  // and the status box says so. A speed outside a quarter to eight times is refused with a
  // word and not sent. A host that refuses it, cannot change its clocks, does not answer or
  // is not there leaves the speed and the menu's check as they were, and says which
  // (kSpeedFailedText and the reason).
  void Choose(std::uint32_t speed);
  // A new host runs at the real speed.
  void HostStarted();
  // A host that has ended runs at no speed: the menu checks none, and the next host starts
  // at the real one.
  void HostEnded();
  // 0 once the host has ended by itself, until the next one starts.
  std::uint32_t Current() const { return current_; }

 private:
  void ShowChecked();

  HostLauncher& launcher_;
  menu::MenuBinding& menu_;
  std::uint32_t current_;
};

// "游戏速度：2倍"; the real speed is "正常", a speed of no menu item its factor ("1.25倍").
std::string GameSpeedStatus(std::uint32_t speed);

inline constexpr std::string_view kSpeedOutOfRangeText = "游戏速度设置失败[速度须在0.25倍到8倍之间]";
// What goes before the reason of a speed the host did not take.
inline constexpr std::string_view kSpeedFailedText = "游戏速度设置";
inline constexpr std::string_view kSpeedRefusedReason = "失败[游戏窗口不接受该速度]";
inline constexpr std::string_view kSpeedUnavailableReason = "失败[此游戏窗口无法调速]";

// The six speed commands of the menu; the control must outlive the registry's use.
void RegisterGameSpeedCommands(menu::CommandRegistry& commands, GameSpeedControl& control);

}  // namespace launcher
