#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "menu/CommandRegistry.h"
#include "menu/MenuTree.h"

namespace ui {
class Ui;
}

namespace menu {

// Ids of the main window's menu commands start here; the scanner's pop-ups use their own
// range, so the two never meet even in one message loop.
inline constexpr unsigned kMainMenuFirstId = 40000;
inline constexpr unsigned kScannerMenuFirstId = 42000;

// Gives a real window its menus: the visible top-level menus as its menu bar, the hidden
// top-level menus as pop-ups. A chosen command is dispatched through the registry by its
// key. Attach again after each time the window is created anew. Window thread only.
// Without Win32 (the native build) nothing is attached and nothing is shown.
class MenuBinding {
 public:
  // `windowHandle` gives the current real window (HWND), 0 when the window is not open.
  MenuBinding(std::function<std::uint64_t()> windowHandle, const MenuTree& tree,
              const CommandRegistry& registry, unsigned firstId);
  // For a window of the Ui, addressed by name.
  MenuBinding(ui::Ui& ui, std::string window, const MenuTree& tree,
              const CommandRegistry& registry, unsigned firstId);
  ~MenuBinding();
  MenuBinding(const MenuBinding&) = delete;
  MenuBinding& operator=(const MenuBinding&) = delete;

  // Puts the menu bar on the window and starts taking its menu commands; false when the
  // window is not open or the menus could not be built. Attaching twice to the same
  // window changes nothing.
  bool Attach();
  // Shows the `index`-th hidden top-level menu (0-based) as a pop-up at the mouse
  // position; the chosen command is dispatched. Attaches first when needed.
  bool ShowPopup(int index);
  // Dispatches the command with this menu id, as a WM_COMMAND from the menu does;
  // false for ids that are no command of this menu, and for a greyed command.
  bool Choose(unsigned id) const;

  // Greys a command out (the player sees it but cannot choose it) or makes it choosable
  // again. Kept for the binding's life: menus built or attached later show it too. Without
  // Win32 only the state is kept.
  void SetEnabled(const common::CommandKey& key, bool enabled);
  bool IsEnabled(const common::CommandKey& key) const { return !disabled_.contains(key); }

  // Puts a check mark beside a command (one of a choice, the current one) or takes it off;
  // kept like the greyed state.
  void SetChecked(const common::CommandKey& key, bool checked);
  bool IsChecked(const common::CommandKey& key) const { return checked_.contains(key); }

  // Shows `text` after a tab in the command's item, as Windows menus show their keys; an
  // empty text takes it away. Kept like the greyed state.
  void SetKeyText(const common::CommandKey& key, std::string text);
  std::string KeyText(const common::CommandKey& key) const;

 private:
  struct Impl;
  // Puts the greyed and checked states of `key` on the real menus, when they are built.
  void ApplyEnabled(const common::CommandKey& key);
  void ApplyKeyText(const common::CommandKey& key);

  std::set<common::CommandKey> disabled_;
  std::set<common::CommandKey> checked_;
  std::map<common::CommandKey, std::string> keyTexts_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace menu
