/*
 * Resolves a path of menu captions to a command id by walking a menu built in this process. Each
 * caption but the last has to open a submenu, which becomes the menu searched next. A path that
 * breaks off on the way gives 0.
 */
#include "e2e/driver/MenuCommands.h"

#include "e2e/driver/Text.h"
#include "menu/MenuBinding.h"
#include "menu/MenuTree.h"
#include "menu/Win32MenuSet_win.h"

namespace e2e {
namespace {

std::wstring ItemCaption(HMENU menu, int position) {
  wchar_t text[256] = {};
  const int n = GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return std::wstring(text, n > 0 ? n : 0);
}

}  // namespace

UINT MainMenuCommandId(const std::vector<std::string>& captions) {
  const auto menus = menu::Win32MenuSet::Build(menu::MainMenuTree(), menu::kMainMenuFirstId);
  if (!menus || !menus->bar() || captions.empty()) return 0;
  HMENU current = menus->bar();
  for (std::size_t level = 0; level < captions.size(); ++level) {
    const std::wstring want = Widen(captions[level]);
    const bool last = level + 1 == captions.size();
    HMENU next = nullptr;
    for (int i = 0, n = GetMenuItemCount(current); i < n; ++i) {
      if (ItemCaption(current, i) != want) continue;
      if (last) {
        const UINT id = GetMenuItemID(current, i);
        // GetMenuItemID returns -1 for an item that opens a submenu, so a path ending on one gives
        // 0 too.
        return id == static_cast<UINT>(-1) ? 0 : id;
      }
      next = GetSubMenu(current, i);
      break;
    }
    if (!next) return 0;
    current = next;
  }
  return 0;
}

}  // namespace e2e
