#include <memory>
#include <vector>

#include "tools/Clicker.h"

namespace tools {

Clicker& RegisterClicker(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, ui::Ui& ui,
                         std::function<void()> clearWhiteScreen, std::function<std::uint64_t()> gameWindow) {
  // Handlers keep references to it for the rest of the program; each wiring gets its own.
  static std::vector<std::unique_ptr<Clicker>> clickers;
  clickers.push_back(std::make_unique<Clicker>(ui, SystemInput(), std::move(clearWhiteScreen), std::move(gameWindow)));
  RegisterClicker(commands, handlers, *clickers.back());
  return *clickers.back();
}

}  // namespace tools
