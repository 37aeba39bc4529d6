#pragma once
#include <map>
#include <set>
#include <string>
#include <functional>
#include <utility>
#include <vector>

#include "common/CommandKey.h"
#include "hotkeys/Bindings.h"
#include "hotkeys/KeyCombination.h"

namespace menu {
class CommandRegistry;
class MenuBinding;
}  // namespace menu
namespace ui {
class Ui;
}

namespace hotkeys {

// The system's hot keys: a registration per id, delivered back to HotKeys::Fire.
class KeyRegistrar {
 public:
  virtual ~KeyRegistrar() = default;
  // False when the system refused the keys (another program holds them).
  virtual bool Register(int id, const KeyCombination& keys) = 0;
  virtual void Unregister(int id) = 0;
};

// What the settings file held at start.
struct StoredBindings {
  // InUse: another program holds the file, which could not be read (nor judged) now.
  enum class State { Missing, Read, Damaged, InUse };
  State state = State::Missing;
  std::vector<Binding> bindings;
  std::string keptAs;  // Damaged: the name the unreadable file was kept under (empty: it could not be)
};

// Whether a save kept the bindings, or why not.
enum class SaveResult { Saved, FolderUnwritable, FileInUse, NoFolder };

// The bindings kept between runs.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // `patient`: a file in use is waited for a moment before it is called so; else one look.
  virtual StoredBindings Load(bool patient = true) = 0;
  // Whole or not at all.
  virtual SaveResult Save(const std::vector<Binding>& bindings) = 0;
};

// A combination the suggested set gives to a command whenever the menu has it.
struct SuggestedKey {
  common::CommandKey command;
  KeyCombination keys;
};

inline constexpr std::string_view kDamagedFileText =
    "快捷键设置文件无法读取，本次从无快捷键开始[原文件已保留为 ";
// The damaged file could not be moved aside: it stays as it is and nothing is saved.
inline constexpr std::string_view kDamagedUnkeptText =
    "快捷键设置文件无法读取，本次从无快捷键开始[原文件未改动，本次的快捷键不会保存]";
// Stored bindings the key rules refuse now (a key the game is played with, F12): each is
// named after this with its key and why, and is off from this run on.
inline constexpr std::string_view kSwitchedOffText = "快捷键已停用，请重新设置：";
inline constexpr std::string_view kGameKeyReason = "会挡住游戏的按键";
inline constexpr std::string_view kDebuggerKeyReason = "系统留给调试程序";
// Another program held the file all through a moment's wait: the run starts without the
// stored bindings, which come back once the file can be read (when the helper comes to the
// front, or before the next save; nothing is saved over a file not read).
inline constexpr std::string_view kInUseFileText =
    "快捷键设置文件正被其他程序使用，暂时无法读取[文件未改动，可以读取后快捷键会自动恢复]";
inline constexpr std::string_view kUnsavedText = "快捷键本次有效，但未能保存到设置文件[设置文件夹无法写入]";
inline constexpr std::string_view kUnsavedInUseText =
    "快捷键本次有效，但未能保存到设置文件[设置文件正被其他程序使用，下次更改时会再保存]";
// The system names no application data folder to keep the file in.
inline constexpr std::string_view kUnkeptText = "快捷键只在本次有效[系统没有提供保存设置的文件夹，无法保存]";
inline constexpr std::string_view kBoundText = "快捷键设置成功：";
inline constexpr std::string_view kUnboundText = "快捷键已清除：";
inline constexpr std::string_view kAllClearedText = "全部快捷键已清除";
inline constexpr std::string_view kSuggestedText = "已设置推荐快捷键：";
inline constexpr std::string_view kSuggestedSeeListText = "（各键的功能见列表）";
inline constexpr std::string_view kNoSuggestionText = "没有可推荐的快捷键[请先使用几个功能]";
// A bound key another program took meanwhile: "快捷键 " key " 已被其他程序占用，现在无法使用".
std::string HeldNowText(const KeyCombination& keys);

// The key bound to each command of 窗口_主's menu. A bound key runs its command through the
// menu's own dispatch (a greyed command does not run), but only while the helper is in
// front: the keys are registered with the system then and given back when another program
// comes to the front. The bindings are read from the settings at start and written whole at
// every change; the menu shows each key after its caption. Window thread only.
class HotKeys {
 public:
  // `menu` is 窗口_主's binding, dispatching through `commands`; `suggested`: fixed
  // combinations of the suggested set beside the nine most used commands (the speed keys).
  HotKeys(menu::CommandRegistry& commands, menu::MenuBinding& menu, ui::Ui& ui, KeyRegistrar& keys,
          SettingsStore& store, std::vector<SuggestedKey> suggested = {});
  ~HotKeys();
  HotKeys(const HotKeys&) = delete;
  HotKeys& operator=(const HotKeys&) = delete;

  // Reads the settings; bindings of commands the menu no longer has are dropped. A damaged
  // file, or bindings the rules now refuse, are said once in the status box, when 窗口_主
  // is open.
  void Load();
  const Bindings& bindings() const { return bindings_; }

  // The text to show beside the key control: what was done, or why nothing was.
  struct Result {
    bool done = false;
    std::string text;
  };
  Result Bind(const common::CommandKey& command, const KeyCombination& keys);
  Result Unbind(const common::CommandKey& command);
  Result ClearAll();
  // Ctrl+1…Ctrl+9 for the nine commands run most often in this run, and the fixed keys.
  std::vector<Binding> Suggested() const;
  Result ApplySuggested();

  // Whether 窗口_主 (or the game embedded in it) is the foreground window.
  void SetInFront(bool inFront);
  bool inFront() const { return inFront_; }
  // The watcher's periodic look: a file that was in use is read as soon as it is free, while
  // 窗口_主 stays in front too (one look, no wait).
  void LookAgain();
  // A registered key was pressed.
  void Fire(int id);
  // Shows a notice waiting for 窗口_主 (the damaged file), if it is open now.
  void ShowPendingNotice();
  // How such a notice is shown; by default it replaces the status box's content.
  void SetNoticeShower(std::function<void(const std::string&)> show) { showNotice_ = std::move(show); }

  static constexpr int kFirstId = 0x5000;
  static constexpr int kProbeId = 0x4FFF;

 private:
  // Takes the bindings of the settings that the menu has and the rules allow, beside this
  // run's (a command or key bound in this run keeps its binding); notes what was off.
  void Adopt(const StoredBindings& stored);
  // A file that was in use at start: read again now, once (`patient`: waiting a moment).
  // False while it is still in use.
  bool ReadUnread(bool patient);
  void Register();
  void Release();
  // Saves, puts the keys on the menu and on the system again; the text of a failed save
  // replaces `done`'s.
  Result Changed(Result done, const std::vector<common::CommandKey>& touched);
  bool HeldElsewhere(const KeyCombination& keys);
  bool InMenu(const common::CommandKey& command) const;

  menu::CommandRegistry& commands_;
  menu::MenuBinding& menu_;
  ui::Ui& ui_;
  KeyRegistrar& keys_;
  SettingsStore& store_;
  std::vector<SuggestedKey> fixed_;
  Bindings bindings_;
  bool inFront_ = false;
  std::map<int, common::CommandKey> registered_;
  std::map<common::CommandKey, int> uses_;  // this run's dispatches
  std::vector<common::CommandKey> useOrder_;  // first use first, for ties
  int observer_ = 0;
  bool unread_ = false;  // the file was in use at start: its bindings are still to come
  std::string pendingNotice_;
  std::function<void(const std::string&)> showNotice_;
  std::set<KeyCombination> heldSaid_;
};

}  // namespace hotkeys
