#include "menu/MenuBinding.h"

namespace menu {

// Without real windows there is no menu to attach or show.
struct MenuBinding::Impl {};

MenuBinding::MenuBinding(std::function<std::uint64_t()>, const MenuTree&, const CommandRegistry&,
                         unsigned)
    : impl_(std::make_unique<Impl>()) {}
MenuBinding::~MenuBinding() = default;
bool MenuBinding::Attach() { return false; }
bool MenuBinding::ShowPopup(int) { return false; }
bool MenuBinding::Choose(unsigned) const { return false; }
void MenuBinding::ApplyEnabled(const common::CommandKey&) {}
void MenuBinding::ApplyKeyText(const common::CommandKey&) {}

}  // namespace menu
