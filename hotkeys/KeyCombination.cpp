/*
 * Converts a key combination between three forms: modifier bits with a virtual key, the text shown
 * to the player, and the packed value of a hot key control. KeyName is the one source of key
 * names, and parsing compares the text with its answer for each bindable key, so writing and
 * reading cannot drift apart. The control numbers its modifier bits differently, so they are
 * mapped one by one in both directions.
 */
#include "hotkeys/KeyCombination.h"

#include <array>

namespace hotkeys {
namespace {

struct Modifier {
  unsigned bit;
  std::string_view name;
};
// In the order Windows menus show them.
constexpr std::array<Modifier, 3> kModifiers{{{kControl, "Ctrl"}, {kShift, "Shift"}, {kAlt, "Alt"}}};

struct NamedKey {
  unsigned key;
  std::string_view name;
};
// Home and Num Enter have names for display, though IsBindableKey refuses both, so ParseKeyText
// never returns them.
constexpr std::array<NamedKey, 11> kNamedKeys{{{kUp, "↑"},
                                               {kDown, "↓"},
                                               {kLeft, "←"},
                                               {kRight, "→"},
                                               {0x6A, "Num *"},
                                               {0x6B, "Num +"},
                                               {0x6D, "Num -"},
                                               {0x6E, "Num ."},
                                               {kNumpadDivide, "Num /"},
                                               {kHome, "Home"},
                                               {0x6C, "Num Enter"}}};

// The key's own name, empty for a key without one.
std::string KeyName(unsigned key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= kF1 && key <= kF12) return "F" + std::to_string(key - kF1 + 1);
  if (key >= kNumpad0 && key <= kNumpad0 + 9) return "Num " + std::to_string(key - kNumpad0);
  for (const NamedKey& named : kNamedKeys)
    if (named.key == key) return std::string(named.name);
  return {};
}

// Hot key control modifier bits.
constexpr unsigned kControlShift = 0x1;
constexpr unsigned kControlCtrl = 0x2;
constexpr unsigned kControlAlt = 0x4;

}  // namespace

bool IsBindableKey(unsigned key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return true;
  if (key >= kF1 && key <= kF12) return true;
  if (key >= kNumpad0 && key <= kNumpadDivide && key != 0x6C) return true;  // 0x6C: the separator key
  return key >= kLeft && key <= kDown;
}

std::string KeyText(const KeyCombination& keys) {
  std::string text;
  for (const Modifier& modifier : kModifiers)
    if (keys.modifiers & modifier.bit) text += std::string(modifier.name) + "+";
  const std::string name = KeyName(keys.key);
  // A key without a name shows its number, 27 as "#27"; that form does not parse back.
  return text + (name.empty() ? "#" + std::to_string(keys.key) : name);
}

std::optional<KeyCombination> ParseKeyText(std::string_view text) {
  KeyCombination keys;
  // Passes repeat until one strips nothing, which allows any order: "Alt+Ctrl+1" loses "Alt+" in
  // the first pass and "Ctrl+" in the second. A repeated modifier stays in the text, which then
  // matches no key name.
  for (bool more = true; more;) {
    more = false;
    for (const Modifier& modifier : kModifiers) {
      const std::string prefix = std::string(modifier.name) + "+";
      if (text.starts_with(prefix) && !(keys.modifiers & modifier.bit)) {
        keys.modifiers |= modifier.bit;
        text.remove_prefix(prefix.size());
        more = true;
      }
    }
  }
  for (unsigned key = 1; key < 0x100; ++key) {
    // Every bindable key has a name, so an empty rest matches none.
    if (IsBindableKey(key) && KeyName(key) == text) {
      keys.key = key;
      return keys;
    }
  }
  return std::nullopt;
}

KeyCombination FromHotKeyControl(unsigned value) {
  const unsigned flags = (value >> 8) & 0xFF;
  KeyCombination keys;
  keys.key = value & 0xFF;
  if (flags & kControlShift) keys.modifiers |= kShift;
  if (flags & kControlCtrl) keys.modifiers |= kControl;
  if (flags & kControlAlt) keys.modifiers |= kAlt;
  return keys;
}

unsigned ToHotKeyControl(const KeyCombination& keys) {
  unsigned flags = 0;
  if (keys.modifiers & kShift) flags |= kControlShift;
  if (keys.modifiers & kControl) flags |= kControlCtrl;
  if (keys.modifiers & kAlt) flags |= kControlAlt;
  // The mask keeps a large key value out of the flag byte. Alt+Shift+F1 gives flags 4 + 1 and key
  // 0x70, together 0x0570.
  return (keys.key & 0xFF) | (flags << 8);
}

}  // namespace hotkeys
