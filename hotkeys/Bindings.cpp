#include "hotkeys/Bindings.h"

#include <algorithm>

namespace hotkeys {

std::optional<KeyCombination> Bindings::KeyOf(const common::CommandKey& command) const {
  for (const Binding& binding : all_)
    if (binding.command == command) return binding.keys;
  return std::nullopt;
}

const Binding* Bindings::Find(const KeyCombination& keys) const {
  for (const Binding& binding : all_)
    if (binding.keys == keys) return &binding;
  return nullptr;
}

void Bindings::Set(const common::CommandKey& command, const KeyCombination& keys) {
  std::erase_if(all_, [&](const Binding& b) { return b.keys == keys && b.command != command; });
  for (Binding& binding : all_) {
    if (binding.command == command) {
      binding.keys = keys;
      return;
    }
  }
  all_.push_back({command, keys});
}

bool Bindings::Remove(const common::CommandKey& command) {
  return std::erase_if(all_, [&](const Binding& b) { return b.command == command; }) > 0;
}

std::string DisplayPath(const common::CommandKey& command) {
  std::string out;
  std::string_view rest = command.path;
  for (std::size_t at; (at = rest.find(common::kPathSeparator)) != std::string_view::npos;) {
    out.append(rest.substr(0, at)).append(" › ");
    rest.remove_prefix(at + common::kPathSeparator.size());
  }
  return out.append(rest);
}

std::string TakenText(const KeyCombination& keys, const common::CommandKey& holder) {
  return std::string(kRefusedPrefix) + "[" + KeyText(keys) + " 已是“" + DisplayPath(holder) + "”的快捷键]";
}

std::string HeldElsewhereText(const KeyCombination& keys) {
  return std::string(kRefusedPrefix) + "[" + KeyText(keys) + " 已被其他程序占用]";
}

bool IsGameKey(const KeyCombination& keys) {
  if (keys.modifiers & (kControl | kAlt)) return false;
  const unsigned key = keys.key;
  return key == kSpace || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= kLeft && key <= kDown);
}

bool IsDebuggerKey(const KeyCombination& keys) { return keys.key == kF12; }

std::optional<std::string> Refusal(const Bindings& bindings, const common::CommandKey& command,
                                   const KeyCombination& keys,
                                   const std::function<bool(const KeyCombination&)>& heldElsewhere) {
  if (keys.empty()) return std::string(kNoKeyText);
  // The program's own keys come first: "Home" names its owner better than "not bindable".
  if (keys == KeyCombination{kControl, 'F'}) return std::string(kFinderKeyText);
  if (keys == KeyCombination{0, kF8}) return std::string(kGardenKeyText);
  if (keys == KeyCombination{0, kHome}) return std::string(kClickerKeyText);
  if (keys == KeyCombination{kAlt, kF4}) return std::string(kCloseKeyText);
  if ((keys.modifiers & ~kModifierMask) != 0) return std::string(kUnbindableText);
  if (IsDebuggerKey(keys)) return std::string(kDebuggerKeyText);
  // Before the bindable keys: the space bar alone is better refused for the game's sake.
  if (IsGameKey(keys)) return std::string(kGameKeyText);
  if (!IsBindableKey(keys.key)) return std::string(kUnbindableText);
  if (const Binding* holder = bindings.Find(keys)) {
    if (holder->command == command) return std::nullopt;  // already so: nothing to ask the system
    return TakenText(keys, holder->command);
  }
  if (heldElsewhere && heldElsewhere(keys)) return HeldElsewhereText(keys);
  return std::nullopt;
}

}  // namespace hotkeys
