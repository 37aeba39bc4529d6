#pragma once
#include <span>
#include <string_view>

#include "menu/CommandRegistry.h"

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

// Registers the commands of 窗口_主 that need only the windows: panel placements, help
// texts, tip boxes, the three utility windows and the chat link. The Ui must outlive the
// registry.
void RegisterMenuActions(CommandRegistry& registry, ui::Ui& ui);

}  // namespace menu
