#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "ui/Ui.h"

// The program's own look, beyond the system's themed controls: the few boxes drawn as a
// dark panel. The status box keeps the text colour its definition and the runner give it
// (green, red while a restore fails); the dark ground is what makes that green readable.
namespace skin {

struct ControlLook {
  std::string_view window;
  std::string_view control;
  ui::Colour background = 0;
  std::optional<ui::Colour> text;  // none: the colour the window layer sets stays
};

inline constexpr ui::Colour kPanelBackground = 0x2A1E16;  // RGB(22, 30, 42): dark slate blue
inline constexpr ui::Colour kPanelText = 0x80E000;        // the status box's green

std::span<const ControlLook> ControlLooks();
const ControlLook* FindControlLook(std::string_view window, std::string_view control);

}  // namespace skin
