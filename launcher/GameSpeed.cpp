/*
 * Keeps the chosen game speed, the menu's check marks and the status text in step with the game
 * host. One table supplies the menu commands, their speeds and their names. Choose sends a speed
 * to the host and records it only when the host recognises it, while HostStarted and HostEnded
 * reset the record without sending anything.
 */
#include "launcher/GameSpeed.h"

#include "host/channel/GameSpeedText.h"
#include "host/channel/HostCommandNames.h"
#include "launcher/HostLauncher.h"
#include "menu/CommandRegistry.h"
#include "menu/MenuBinding.h"

namespace launcher {

namespace {

using Id = menu::CommandId;
constexpr SpeedChoice kChoices[] = {
    {Id::GameSpeedHalf, 500, "0.5倍"},  {Id::GameSpeedNormal, host::kRealSpeed, "正常"},
    {Id::GameSpeedOneAndHalf, 1500, "1.5倍"}, {Id::GameSpeedDouble, 2000, "2倍"},
    {Id::GameSpeedTriple, 3000, "3倍"},  {Id::GameSpeedFivefold, 5000, "5倍"},
};

}  // namespace

std::span<const SpeedChoice> SpeedChoices() { return kChoices; }

std::string GameSpeedStatus(std::uint32_t speed) {
  for (const SpeedChoice& choice : kChoices)
    if (choice.speed == speed) return "游戏速度：" + std::string(choice.name);
  return "游戏速度：" + host::SpeedFactorText(speed) + "倍";
}

GameSpeedControl::GameSpeedControl(HostLauncher& launcher, menu::MenuBinding& menu)
    : launcher_(launcher), menu_(menu), current_(host::kRealSpeed) {
  ShowChecked();
}

// Sets every item, which also clears the previous check. A speed that is not in the table, such as
// 1250, leaves them all unchecked.
void GameSpeedControl::ShowChecked() {
  for (const SpeedChoice& choice : kChoices) menu_.SetChecked(menu::KeyOf(choice.command), choice.speed == current_);
}

void GameSpeedControl::Choose(std::uint32_t speed) {
  if (!host::IsGameSpeed(speed)) {
    launcher_.ShowFailure(kSpeedOutOfRangeText);
    return;
  }
  // The host is sent the factor as text, not the thousandths: 1250 goes out as "1.25".
  const std::string factor = host::SpeedFactorText(speed);
  std::string_view reason;
  // Only Recognised returns from inside the switch; the other replies set a reason and fall
  // through to the shared failure message, with current_ untouched.
  switch (launcher_.SendCommand(host::kGameSpeedCommand, engine::ByteString(factor.begin(), factor.end()))) {
    case host::HostReply::Recognised:
      current_ = speed;
      ShowChecked();
      launcher_.ShowStatus(GameSpeedStatus(speed));
      return;
    case host::HostReply::Refused:
      reason = kSpeedRefusedReason;
      break;
    case host::HostReply::Unavailable:
      reason = kSpeedUnavailableReason;
      break;
    case host::HostReply::TimedOut:
      // The host may still take it: what it runs at is not known until it answers again.
      reason = kHostHungReason;
      break;
    case host::HostReply::NoWindow:
    case host::HostReply::NotRecognised:
      reason = kNoHostWindowReason;
      break;
  }
  launcher_.ShowFailure(std::string(kSpeedFailedText) + std::string(reason));
}

void GameSpeedControl::HostStarted() {
  current_ = host::kRealSpeed;
  ShowChecked();
}

void GameSpeedControl::HostEnded() {
  // Zero matches no row of the table, so every check is cleared.
  current_ = 0;
  ShowChecked();
}

void RegisterGameSpeedCommands(menu::CommandRegistry& commands, GameSpeedControl& control) {
  // The speed is copied into each handler, but the control is captured by reference and must still
  // exist when a command runs.
  for (const SpeedChoice& choice : kChoices)
    commands.Register(choice.command, [&control, speed = choice.speed] { control.Choose(speed); });
}

}  // namespace launcher
