#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

// A key combination as RegisterHotKey takes it: modifier bits and a virtual key.
namespace hotkeys {

// The MOD_* bits of RegisterHotKey.
inline constexpr unsigned kAlt = 0x1;
inline constexpr unsigned kControl = 0x2;
inline constexpr unsigned kShift = 0x4;
inline constexpr unsigned kModifierMask = kAlt | kControl | kShift;

// Virtual keys named in the rules.
inline constexpr unsigned kF1 = 0x70;
inline constexpr unsigned kF8 = 0x77;
inline constexpr unsigned kF11 = 0x7A;
inline constexpr unsigned kF12 = 0x7B;
inline constexpr unsigned kSpace = 0x20;
inline constexpr unsigned kHome = 0x24;
inline constexpr unsigned kLeft = 0x25;
inline constexpr unsigned kUp = 0x26;
inline constexpr unsigned kRight = 0x27;
inline constexpr unsigned kDown = 0x28;
inline constexpr unsigned kNumpad0 = 0x60;
inline constexpr unsigned kNumpadDivide = 0x6F;
inline constexpr unsigned kF4 = 0x73;

struct KeyCombination {
  unsigned modifiers = 0;  // kAlt | kControl | kShift
  unsigned key = 0;        // virtual key; 0: no key
  bool empty() const { return key == 0; }
  auto operator<=>(const KeyCombination&) const = default;
};

// F1–F12, digits, letters, the numpad and the arrows; any other key cannot be bound.
bool IsBindableKey(unsigned key);

// "Ctrl+Shift+F5", "Alt+A", "Num 1", "Ctrl+↑": as the menus and the settings file show it.
std::string KeyText(const KeyCombination& keys);
// The reverse of KeyText (the modifiers in any order, each once); nothing for a text that
// names no combination of a bindable key.
std::optional<KeyCombination> ParseKeyText(std::string_view text);

// The hot key control's value: the virtual key in the low byte, its own modifier bits
// (Shift 1, Ctrl 2, Alt 4, extended 8) in the next.
KeyCombination FromHotKeyControl(unsigned value);
unsigned ToHotKeyControl(const KeyCombination& keys);

}  // namespace hotkeys
