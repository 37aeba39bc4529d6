/*
 * Holds the fixed table of boxes that have their own colours, and finds an entry by window and
 * control name.
 */
#include "app/look/ControlLooks.h"

#include "ui/Definitions.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StartControls.h"

namespace skin {
namespace {

constexpr ControlLook kLooks[] = {
    {ui::kMainWindow, ui::main::编辑框_修改提示, kPanelBackground, std::nullopt},
    // The counters read like the status box they lead to.
    {ui::kStartWindow, ui::start::编辑框2, kPanelBackground, kPanelText},
    {ui::kStartWindow, ui::start::编辑框3, kPanelBackground, kPanelText},
};

}  // namespace

std::span<const ControlLook> ControlLooks() { return kLooks; }

// The result points into the static table, so it stays valid and must not be freed; nullptr means
// the control has no entry.
const ControlLook* FindControlLook(std::string_view window, std::string_view control) {
  for (const ControlLook& look : kLooks)
    if (look.window == window && look.control == control) return &look;
  return nullptr;
}

}  // namespace skin
