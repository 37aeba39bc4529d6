#include "menu/MenuBinding.h"

#include "ui/Ui.h"

namespace menu {

MenuBinding::MenuBinding(ui::Ui& ui, std::string window, const MenuTree& tree,
                         const CommandRegistry& registry, unsigned firstId)
    : MenuBinding([&ui, window = std::move(window)] { return ui.Handle(window); }, tree, registry,
                  firstId) {}

void MenuBinding::SetEnabled(const common::CommandKey& key, bool enabled) {
  if (enabled) {
    disabled_.erase(key);
  } else {
    disabled_.insert(key);
  }
  // Must follow the change to the set, which holds the new state.
  ApplyEnabled(key);
}

void MenuBinding::SetChecked(const common::CommandKey& key, bool checked) {
  if (checked) {
    checked_.insert(key);
  } else {
    checked_.erase(key);
  }
  ApplyEnabled(key);
}

void MenuBinding::SetKeyText(const common::CommandKey& key, std::string text) {
  if (text.empty()) {
    keyTexts_.erase(key);
  } else {
    keyTexts_.insert_or_assign(key, std::move(text));
  }
  ApplyKeyText(key);
}

std::string MenuBinding::KeyText(const common::CommandKey& key) const {
  auto it = keyTexts_.find(key);
  return it == keyTexts_.end() ? std::string() : it->second;
}

}  // namespace menu
