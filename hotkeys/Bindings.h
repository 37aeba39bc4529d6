#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/CommandKey.h"
#include "hotkeys/KeyCombination.h"

namespace hotkeys {

struct Binding {
  common::CommandKey command;
  KeyCombination keys;
  bool operator==(const Binding&) const = default;
};

// Which command each key combination runs: one key per command, one command per key.
class Bindings {
 public:
  const std::vector<Binding>& all() const { return all_; }
  std::optional<KeyCombination> KeyOf(const common::CommandKey& command) const;
  // The command bound to the keys, or nothing.
  const Binding* Find(const KeyCombination& keys) const;
  // Gives the command these keys (replacing its earlier ones); whatever held the keys
  // before loses them.
  void Set(const common::CommandKey& command, const KeyCombination& keys);
  bool Remove(const common::CommandKey& command);
  void Clear() { all_.clear(); }

 private:
  std::vector<Binding> all_;  // in the order they were bound
};

// A menu path as the player reads it: "综合修改 › 逆天 › 人物锁定".
std::string DisplayPath(const common::CommandKey& command);

// A key the game is played with (a letter, a top-row digit, an arrow, the space bar) without
// Ctrl or Alt: registered system-wide while 窗口_主 is in front, the game would never get it.
// Shift does not count, Shift+A is how a capital is typed.
bool IsGameKey(const KeyCombination& keys);
// F12 in any combination: the system keeps it for debuggers (RegisterHotKey's documentation).
bool IsDebuggerKey(const KeyCombination& keys);

// Why the keys cannot be given to the command, or nothing when they can. Checked in this
// order: no key, a key the program itself uses (Ctrl+F opens the finder, F8 drives the
// garden flow, Home the auto-clicker, Alt+F4 closes), modifiers that cannot be registered,
// F12, a key the game is played with, a key that cannot be bound, a key another command
// has, a key another program holds (`heldElsewhere`; empty: none is).
std::optional<std::string> Refusal(const Bindings& bindings, const common::CommandKey& command,
                                   const KeyCombination& keys,
                                   const std::function<bool(const KeyCombination&)>& heldElsewhere);

inline constexpr std::string_view kRefusedPrefix = "快捷键设置失败";
inline constexpr std::string_view kNoKeyText = "快捷键设置失败[请先在按键框中按下要设置的按键]";
inline constexpr std::string_view kUnbindableText = "快捷键设置失败[只能使用F1-F11、数字、字母、小键盘和方向键]";
// Shift+A counts as alone: the game reads it as the letter.
inline constexpr std::string_view kGameKeyText =
    "快捷键设置失败[单独的字母、数字、方向键和空格会挡住游戏的按键，请加上 Ctrl 或 Alt]";
inline constexpr std::string_view kDebuggerKeyText = "快捷键设置失败[F12 是系统留给调试程序的按键]";
inline constexpr std::string_view kFinderKeyText = "快捷键设置失败[Ctrl+F 是查找功能的按键]";
inline constexpr std::string_view kGardenKeyText = "快捷键设置失败[F8 是无限药园的按键]";
inline constexpr std::string_view kClickerKeyText = "快捷键设置失败[Home 是自动点击的按键]";
inline constexpr std::string_view kCloseKeyText = "快捷键设置失败[Alt+F4 是关闭窗口的按键]";
// "快捷键设置失败[" key "已是" path "的快捷键]"
std::string TakenText(const KeyCombination& keys, const common::CommandKey& holder);
// "快捷键设置失败[" key "已被其他程序占用]"
std::string HeldElsewhereText(const KeyCombination& keys);

}  // namespace hotkeys
