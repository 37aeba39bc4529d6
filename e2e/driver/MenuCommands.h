#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Menu command ids of 窗口_主. This Wine cannot read another process's menus (GetMenu
// gives the handle, every query on it fails), so the driver builds the same real menus
// from the same tree with the same builder in its own process and walks those by caption,
// as it would walk the helper's. Whether the id reached the right command shows in what
// the helper then does.
namespace e2e {

// The id of the command at the end of `captions`, 0 when the walk does not reach one.
UINT MainMenuCommandId(const std::vector<std::string>& captions);

}  // namespace e2e
