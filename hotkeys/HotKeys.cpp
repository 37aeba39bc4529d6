#include "hotkeys/HotKeys.h"

#include <algorithm>
#include <iterator>

#include "common/Trace.h"
#include "menu/CommandIds.h"
#include "menu/CommandRegistry.h"
#include "menu/MenuBinding.h"
#include "menu/MenuTree.h"
#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/Ui.h"

namespace hotkeys {

std::string HeldNowText(const KeyCombination& keys) {
  return "快捷键 " + KeyText(keys) + " 已被其他程序占用，现在无法使用";
}

HotKeys::HotKeys(menu::CommandRegistry& commands, menu::MenuBinding& menu, ui::Ui& ui, KeyRegistrar& keys,
                 SettingsStore& store, std::vector<SuggestedKey> suggested)
    : commands_(commands), menu_(menu), ui_(ui), keys_(keys), store_(store), fixed_(std::move(suggested)) {
  observer_ = commands_.AddObserver([this](const common::CommandKey& key) {
    if (uses_[key]++ == 0) useOrder_.push_back(key);
  });
}

HotKeys::~HotKeys() {
  commands_.RemoveObserver(observer_);
  Release();
}

bool HotKeys::InMenu(const common::CommandKey& command) const {
  const menu::MenuTree& tree = menu::MainMenuTree();
  const int node = tree.FindCommand(command);
  return node >= 0 && !tree.nodes()[node].hiddenInTree;
}

void HotKeys::Load() {
  Adopt(store_.Load());
  if (inFront_) Register();
  ShowPendingNotice();
}

void HotKeys::Adopt(const StoredBindings& stored) {
  unread_ = stored.state == StoredBindings::State::InUse;
  std::string switchedOff;
  for (const Binding& binding : stored.bindings) {
    // A later release may have dropped the command; a file edited by hand may hold anything.
    if (!InMenu(binding.command) || bindings_.KeyOf(binding.command)) continue;
    if (!Refusal(bindings_, binding.command, binding.keys, {})) {
      bindings_.Set(binding.command, binding.keys);
      menu_.SetKeyText(binding.command, KeyText(binding.keys));
      continue;
    }
    // An earlier release let these through: the player bound them and should hear why they stop.
    const bool game = IsGameKey(binding.keys);
    if (!game && !IsDebuggerKey(binding.keys)) continue;
    if (!switchedOff.empty()) switchedOff += "，";
    switchedOff += KeyText(binding.keys) + " " + DisplayPath(binding.command) + "（" +
                   std::string(game ? kGameKeyReason : kDebuggerKeyReason) + "）";
  }
  if (stored.state == StoredBindings::State::Damaged) {
    pendingNotice_ = stored.keptAs.empty() ? std::string(kDamagedUnkeptText)
                                           : std::string(kDamagedFileText) + stored.keptAs + "]";
  } else if (unread_) {
    pendingNotice_ = std::string(kInUseFileText);
  } else if (!switchedOff.empty()) {
    pendingNotice_ = std::string(kSwitchedOffText) + switchedOff;
  }
}

bool HotKeys::ReadUnread(bool patient) {
  if (!unread_) return true;
  const StoredBindings stored = store_.Load(patient);
  if (stored.state == StoredBindings::State::InUse) return false;
  pendingNotice_.clear();  // the file in use, if not said yet: no longer so
  Adopt(stored);
  if (inFront_) {
    Release();
    Register();
  }
  ShowPendingNotice();
  return true;
}

void HotKeys::ShowPendingNotice() {
  if (pendingNotice_.empty() || !ui_.IsOpen(ui::kMainWindow)) return;
  const std::string notice = std::move(pendingNotice_);
  pendingNotice_.clear();
  if (showNotice_) {
    showNotice_(notice);
  } else {
    ui::ShowStatus(ui_, notice);
  }
}

bool HotKeys::HeldElsewhere(const KeyCombination& keys) {
  for (const auto& [id, command] : registered_) {
    std::optional<KeyCombination> ours = bindings_.KeyOf(command);
    if (ours && *ours == keys) return false;  // our own registration
  }
  if (!keys_.Register(kProbeId, keys)) return true;
  keys_.Unregister(kProbeId);
  return false;
}

HotKeys::Result HotKeys::Bind(const common::CommandKey& command, const KeyCombination& keys) {
  ReadUnread(true);
  if (std::optional<std::string> refused =
          Refusal(bindings_, command, keys, [this](const KeyCombination& k) { return HeldElsewhere(k); }))
    return {false, *refused};
  std::vector<common::CommandKey> touched{command};
  if (const Binding* holder = bindings_.Find(keys)) touched.push_back(holder->command);
  bindings_.Set(command, keys);
  return Changed({true, std::string(kBoundText) + DisplayPath(command) + "  " + KeyText(keys)}, touched);
}

HotKeys::Result HotKeys::Unbind(const common::CommandKey& command) {
  ReadUnread(true);
  if (!bindings_.Remove(command)) return {false, {}};
  return Changed({true, std::string(kUnboundText) + DisplayPath(command)}, {command});
}

HotKeys::Result HotKeys::ClearAll() {
  ReadUnread(true);
  std::vector<common::CommandKey> touched;
  for (const Binding& binding : bindings_.all()) touched.push_back(binding.command);
  bindings_.Clear();
  return Changed({true, std::string(kAllClearedText)}, touched);
}

std::vector<Binding> HotKeys::Suggested() const {
  // Never offered a key of their own, however often they ran: the settings window, and the
  // two that load the game anew, which one stray press would cost the player's unsaved play.
  const common::CommandKey notSuggested[] = {menu::KeyOf(menu::CommandId::HotKeySettings),
                                             menu::KeyOf(menu::CommandId::RefreshGame),
                                             menu::KeyOf(menu::CommandId::RestartHost)};
  std::vector<common::CommandKey> used;
  for (const common::CommandKey& key : useOrder_)
    if (InMenu(key) && std::find(std::begin(notSuggested), std::end(notSuggested), key) == std::end(notSuggested))
      used.push_back(key);
  std::stable_sort(used.begin(), used.end(),
                   [this](const auto& a, const auto& b) { return uses_.at(a) > uses_.at(b); });
  std::vector<Binding> suggested;
  for (const SuggestedKey& fixed : fixed_)
    if (InMenu(fixed.command)) suggested.push_back({fixed.command, fixed.keys});
  unsigned digit = '1';
  for (const common::CommandKey& key : used) {
    if (digit > '9') break;
    const bool fixedCommand = std::any_of(suggested.begin(), suggested.end(),
                                          [&](const Binding& b) { return b.command == key; });
    if (!fixedCommand) suggested.push_back({key, {kControl, digit++}});
  }
  return suggested;
}

HotKeys::Result HotKeys::ApplySuggested() {
  ReadUnread(true);
  const std::vector<Binding> suggested = Suggested();
  if (suggested.empty()) return {false, std::string(kNoSuggestionText)};
  std::vector<common::CommandKey> touched;
  std::string set;
  for (const Binding& binding : suggested) {
    if (HeldElsewhere(binding.keys)) continue;  // the player's other program keeps its key
    if (const Binding* holder = bindings_.Find(binding.keys)) touched.push_back(holder->command);
    touched.push_back(binding.command);
    bindings_.Set(binding.command, binding.keys);
    // Only the keys: with their commands' paths a full set runs to five lines, below two
    // that the window has room for, and the list above shows each key's command.
    if (!set.empty()) set += "、";
    set += KeyText(binding.keys);
  }
  if (touched.empty()) return {false, HeldElsewhereText(suggested.front().keys)};
  return Changed({true, std::string(kSuggestedText) + set + std::string(kSuggestedSeeListText)}, touched);
}

HotKeys::Result HotKeys::Changed(Result done, const std::vector<common::CommandKey>& touched) {
  for (const common::CommandKey& key : touched) {
    const std::optional<KeyCombination> keys = bindings_.KeyOf(key);
    menu_.SetKeyText(key, keys ? KeyText(*keys) : std::string());
  }
  if (inFront_) {
    Release();
    Register();
  }
  // Never over a file not read: its bindings would be lost.
  const SaveResult saved = unread_ ? SaveResult::FileInUse : store_.Save(bindings_.all());
  if (saved != SaveResult::Saved) {
    // The binding holds for this run all the same.
    done.text = std::string(saved == SaveResult::NoFolder    ? kUnkeptText
                            : saved == SaveResult::FileInUse ? kUnsavedInUseText
                                                             : kUnsavedText);
    ui::ShowStatus(ui_, done.text);
  }
  return done;
}

void HotKeys::SetInFront(bool inFront) {
  // Before the keys go on: the file's bindings may be readable now (one look, no wait).
  if (inFront && !inFront_) ReadUnread(false);
  if (inFront != inFront_) {
    inFront_ = inFront;
    if (inFront) {
      Register();
    } else {
      Release();
    }
  }
  ShowPendingNotice();
}

void HotKeys::LookAgain() {
  if (inFront_ && unread_) ReadUnread(false);
}

void HotKeys::Register() {
  int id = kFirstId;
  for (const Binding& binding : bindings_.all()) {
    if (keys_.Register(id, binding.keys)) {
      registered_.emplace(id, binding.command);
    } else if (heldSaid_.insert(binding.keys).second) {
      // Taken by another program since it was bound: said once a run, kept for later runs.
      ui::ShowStatus(ui_, HeldNowText(binding.keys));
    }
    ++id;
  }
}

void HotKeys::Release() {
  for (const auto& [id, command] : registered_) keys_.Unregister(id);
  registered_.clear();
}

void HotKeys::Fire(int id) {
  auto it = registered_.find(id);
  if (it == registered_.end()) return;
  // A copy: the command may change the bindings (the settings window).
  const common::CommandKey command = it->second;
  if (!menu_.IsEnabled(command)) return;  // greyed: the menu would not run it either
  try {
    if (!commands_.Dispatch(command)) trace::Write("lanche: no handler registered for the menu command " + command.path);
  } catch (...) {
    trace::CurrentException("the hot key of the menu command " + command.path);
  }
}

}  // namespace hotkeys
