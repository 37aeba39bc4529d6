// menu_export [--window main|scanner] [--from-hmenu]
// Prints one tab-separated UTF-8 row per menu item in tree order: path, type, hidden, mark.
// --from-hmenu reads the rows back from the real Win32 menus built for the window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "menu/MenuBinding.h"
#include "menu/MenuExport.h"
#include "menu/MenuTree.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "menu/Win32MenuSet_win.h"
#endif

namespace {

int Usage() {
  std::fputs("usage: menu_export [--window main|scanner] [--from-hmenu]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool fromHmenu = false;
  bool scanner = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from-hmenu") == 0) {
      fromHmenu = true;
    } else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
      std::string window = argv[++i];
      if (window == "scanner") {
        scanner = true;
      } else if (window != "main") {
        return Usage();
      }
    } else {
      return Usage();
    }
  }
  const menu::MenuTree& tree = scanner ? menu::ScannerMenuTree() : menu::MainMenuTree();

  std::vector<menu::MenuExportRow> rows;
  if (fromHmenu) {
#ifdef _WIN32
    auto menus = menu::Win32MenuSet::Build(
        tree, scanner ? menu::kScannerMenuFirstId : menu::kMainMenuFirstId);
    if (!menus) {
      std::fputs("menu_export: the menus could not be built\n", stderr);
      return 1;
    }
    rows = menu::ReadBackRows(*menus);
#else
    std::fputs("menu_export: --from-hmenu needs the Windows build\n", stderr);
    return 2;
#endif
  } else {
    rows = menu::ExportRows(tree);
  }

#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // rows end in LF on every platform
#endif
  std::string text = menu::FormatExport(rows);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
