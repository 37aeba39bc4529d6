#pragma once
#include <span>
#include <string>
#include <string_view>

#include "menu/CommandRegistry.h"
#include "menu/MenuBinding.h"

namespace ui {
class Ui;
}

namespace menu {

// A help item: its text replaces the status box's content.
struct HelpItem {
  CommandId id;
  std::string_view text;
};

// A tip item: a box with an OK button and no icon.
struct TipItem {
  CommandId id;
  std::string_view title;
  std::string_view text;
};

std::span<const HelpItem> HelpItems();
std::span<const TipItem> TipItems();

// The commands that open a web address: both 客服 items open the chat link.
inline constexpr CommandId kChatLinkCommands[] = {CommandId::ChatAuthor, CommandId::ChatTrade};

// Registers the commands of 窗口_主 that need only the windows: panel placements, help
// texts, tip boxes, the three utility windows and the chat link (`chatUrl`; none: the
// items do nothing). The Ui must outlive the registry.
void RegisterMenuActions(CommandRegistry& registry, ui::Ui& ui, std::string chatUrl);

// Greys out the commands that open a web address when this build sets none for them, so
// that the player sees they lead nowhere instead of choosing a dead item.
void DisableDeadLinkCommands(MenuBinding& menu, std::string_view chatUrl);

}  // namespace menu
