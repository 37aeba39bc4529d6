/*
 * Checks the key texts, the binding rules and HotKeys as a whole without the real system: one fake
 * holds the key registrations, another stands for the settings file, and a headless UI supplies
 * the status box. The fixture's Make builds a HotKeys over these shared parts and loads it at
 * once, so a test sets what the store returns before calling it. The tests then compare registered
 * ids, status text, the menu's key texts and the saved list. The fakes keep their state when a
 * test calls Make again.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "hotkeys/Bindings.h"
#include "hotkeys/HotKeys.h"
#include "hotkeys/KeyCombination.h"
#include "menu/CommandIds.h"
#include "menu/MenuActions.h"
#include "menu/MenuBinding.h"
#include "menu/MenuTree.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/testing/HeadlessUi.h"

namespace hotkeys {
namespace {

constexpr std::string_view kMain = ui::kMainWindow;

const common::CommandKey kHelp = menu::KeyOf(menu::CommandId::HelpSprite);
const common::CommandKey kOtherHelp = menu::KeyOf(menu::CommandId::HelpPetEquipment);
// Running this one ends in the fixture's fallback and shows up in ran_, while the help commands
// write to the status box.
const common::CommandKey kPatch{"综合修改 > 攻击秒杀[进入副本修改]"};

TEST(KeyCombination, TextsReadBackAndTheHotKeyControlsBitsAreTranslated) {
  struct Case {
    KeyCombination keys;
    std::string_view text;
  };
  // Each case is checked in both directions. "Shift+Num +" ends in a plus sign of its own, which
  // the parser must not take for a separator.
  const Case cases[] = {
      {{kControl, '1'}, "Ctrl+1"},        {{0, kF1}, "F1"},
      {{kControl | kShift | kAlt, 'Z'}, "Ctrl+Shift+Alt+Z"},
      {{kAlt, kF12}, "Alt+F12"},          {{0, kNumpad0 + 7}, "Num 7"},
      {{kShift, 0x6B}, "Shift+Num +"},    {{kControl, kUp}, "Ctrl+↑"},
      {{0, kLeft}, "←"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyText(c.keys), c.text);
    EXPECT_EQ(ParseKeyText(c.text), c.keys) << c.text;
  }
  // In turn: no key at all, a modifier without a key, a repeated modifier, a key with a name that
  // cannot be bound, an unknown name, a number past F12, the wrong case, and a trailing blank.
  // Parsing is exact and trims nothing.
  for (std::string_view bad : {"", "Ctrl+", "Ctrl+Ctrl+1", "Home", "Ctrl+Esc", "F13", "ctrl+1", "Ctrl+1 "})
    EXPECT_FALSE(ParseKeyText(bad)) << bad;

  // The control: Shift 1, Ctrl 2, Alt 4; RegisterHotKey: Alt 1, Ctrl 2, Shift 4.
  EXPECT_EQ(FromHotKeyControl(0x0131), (KeyCombination{kShift, '1'}));
  // Bit 4 is where the two numberings clash: Alt for the control, Shift for RegisterHotKey.
  // Copying the bits unchanged would give Shift+A here.
  EXPECT_EQ(FromHotKeyControl(0x0441), (KeyCombination{kAlt, 'A'}));
  EXPECT_EQ(FromHotKeyControl(0x0A26), (KeyCombination{kControl, kUp}));  // 8: extended key
  EXPECT_EQ(ToHotKeyControl({kAlt | kShift, kF1}), 0x0570u);
}

TEST(BindingRules, RefusalsAndTheirTexts) {
  Bindings bindings;
  // Two collisions are prepared: Ctrl+2 belongs to another command, and `held` reports Ctrl+3 as
  // taken outside. The cases below all ask on behalf of kHelp, which has no key.
  bindings.Set(kOtherHelp, {kControl, '2'});
  std::set<KeyCombination> elsewhere{{kControl, '3'}};
  auto held = [&](const KeyCombination& k) { return elsewhere.contains(k); };
  struct Case {
    KeyCombination keys;
    std::string expected;  // empty: allowed
  };
  // Fixed keys are refused as whole combinations: F8 alone is refused but Ctrl+F8 is allowed,
  // Ctrl+F is refused but Alt+F is allowed. Where two reasons fit, the case pins which text is
  // given: Space alone cannot be bound either, yet it must get the game key text, while Ctrl+Space
  // gets the unbindable one.
  const Case cases[] = {
      {{}, std::string(kNoKeyText)},
      {{kControl, 'F'}, std::string(kFinderKeyText)},
      {{0, kF8}, std::string(kGardenKeyText)},
      {{0, kHome}, std::string(kClickerKeyText)},
      {{kAlt, kF4}, std::string(kCloseKeyText)},
      {{0, 0x1B}, std::string(kUnbindableText)},  // Esc
      {{kControl, kHome}, std::string(kUnbindableText)},
      {{0x8, 'A'}, std::string(kUnbindableText)},  // the Windows key
      {{kControl, '2'}, "快捷键设置失败[Ctrl+2 已是“宠物修改 › 装备 › 修改帮助”的快捷键]"},
      {{kControl, '3'}, "快捷键设置失败[Ctrl+3 已被其他程序占用]"},
      // The keys the game is played with need Ctrl or Alt; Shift alone types them.
      {{0, 'A'}, std::string(kGameKeyText)},
      {{kShift, 'F'}, std::string(kGameKeyText)},
      {{0, '5'}, std::string(kGameKeyText)},
      {{kShift, kDown}, std::string(kGameKeyText)},
      {{0, kSpace}, std::string(kGameKeyText)},
      {{kControl, kSpace}, std::string(kUnbindableText)},
      {{0, kF12}, std::string(kDebuggerKeyText)},
      {{kControl | kShift, kF12}, std::string(kDebuggerKeyText)},
      {{kControl, kF8}, ""},
      {{kAlt, 'F'}, ""},
      {{kControl | kShift, '5'}, ""},
      {{kAlt, kLeft}, ""},
      {{0, kF11}, ""},
      {{kShift, kF1}, ""},
      {{0, kNumpad0 + 5}, ""},
      {{0, kNumpadDivide}, ""},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> refused = Refusal(bindings, kHelp, c.keys, held);
    // An allowed combination gives no value, which value_or turns into the empty text of the
    // table, so one comparison serves both outcomes.
    EXPECT_EQ(refused.value_or(""), c.expected) << KeyText(c.keys);
  }
  // A command asking again for its own key is no collision.
  EXPECT_FALSE(Refusal(bindings, kOtherHelp, {kControl, '2'}, held));
}

TEST(BindingRules, OneKeyPerCommandAndOneCommandPerKey) {
  Bindings bindings;
  bindings.Set(kHelp, {kControl, '1'});
  // A second Set for the same command replaces its key instead of adding an entry.
  bindings.Set(kHelp, {kControl, '2'});
  EXPECT_EQ(bindings.all(), (std::vector<Binding>{{kHelp, {kControl, '2'}}}));
  bindings.Set(kPatch, {kControl, '2'});  // takes the key
  EXPECT_EQ(bindings.all(), (std::vector<Binding>{{kPatch, {kControl, '2'}}}));
  // kHelp lost its only binding when kPatch took Ctrl+2, so there is nothing left to remove.
  EXPECT_FALSE(bindings.Remove(kHelp));
  EXPECT_TRUE(bindings.Remove(kPatch));
  EXPECT_TRUE(bindings.all().empty());
}

// Holds registrations in memory. A combination is refused when it is in `elsewhere` or already
// registered under any id, much as RegisterHotKey refuses keys that are taken. Tests change
// `elsewhere` between calls to let another program take or free a key.
class FakeKeys : public KeyRegistrar {
 public:
  bool Register(int id, const KeyCombination& keys) override {
    if (elsewhere.contains(keys)) return false;
    for (const auto& [other, held] : registered)
      if (held == keys) return false;
    registered[id] = keys;
    return true;
  }
  void Unregister(int id) override { registered.erase(id); }
  // The id registered for the keys, 0 when none is.
  int IdOf(const KeyCombination& keys) const {
    // A registration under kProbeId does not count as a bound key. Zero serves as "none", so the
    // tests treat a real id as nonzero.
    for (const auto& [id, held] : registered)
      if (held == keys && id != HotKeys::kProbeId) return id;
    return 0;
  }
  std::set<KeyCombination> elsewhere;
  std::map<int, KeyCombination> registered;
};

// Returns whatever `stored` holds at the moment of each load, so a test can free a busy file
// between two calls. `loads` keeps the order of the calls and whether each was patient.
class FakeStore : public SettingsStore {
 public:
  StoredBindings Load(bool patient) override {
    loads.push_back(patient);
    return stored;
  }
  SaveResult Save(const std::vector<Binding>& bindings) override {
    // A failing result leaves `saved` and `saves` untouched, so `saves` counts successful writes
    // only. While `result` is Saved, a count of zero proves that Save was not called.
    if (result != SaveResult::Saved) return result;
    saved = bindings;
    ++saves;
    return result;
  }
  StoredBindings stored;
  std::vector<Binding> saved;
  SaveResult result = SaveResult::Saved;
  int saves = 0;
  std::vector<bool> loads;  // each load: patient or not
};

class HotKeysTest : public ::testing::Test {
 protected:
  HotKeysTest() : ui_(handlers_), menus_(ui_) {
    ui_.OpenWindow(kMain);
    menu::RegisterMenuActions(menus_.mainCommands(), ui_, "");
    // Records the commands that no registered handler takes, so a test can see which one a key
    // ran.
    menus_.mainCommands().SetFallback([this](const common::CommandKey& key) {
      ran_.push_back(key);
      return true;
    });
  }
  HotKeys& Make(std::vector<SuggestedKey> suggested = {}) {
    // The new object is built before the assignment destroys the former one, and Load runs after
    // both. A reference from an earlier Make is dead from here on, but menus, registrations, store
    // and status text carry over.
    hotKeys_ = std::make_unique<HotKeys>(menus_.mainCommands(), menus_.main(), ui_, keys_, store_, std::move(suggested));
    hotKeys_->Load();
    return *hotKeys_;
  }
  std::string Status() const { return ui_.Text(kMain, ui::kStatusBox); }

  // The order of these members matters: ui_ is built from handlers_ and menus_ from ui_. hotKeys_
  // comes last so that it is destroyed first, while everything it was given still exists.
  ui::HandlerRegistry handlers_;
  ui::HeadlessUi ui_;
  menu::WindowMenus menus_;
  FakeKeys keys_;
  FakeStore store_;
  std::vector<common::CommandKey> ran_;
  std::unique_ptr<HotKeys> hotKeys_;
};

TEST_F(HotKeysTest, AKeyRunsItsCommandAsTheMenuDoesOnlyWhileInFront) {
  HotKeys& hotKeys = Make();
  ASSERT_TRUE(hotKeys.Bind(kHelp, {kControl, '1'}).done);
  EXPECT_TRUE(keys_.registered.empty());  // not in front: nothing taken from other programs
  EXPECT_EQ(menus_.main().KeyText(kHelp), "Ctrl+1");

  hotKeys.SetInFront(true);
  const int id = keys_.IdOf({kControl, '1'});
  ASSERT_NE(id, 0);
  // Learns the texts of both help commands by running them from the menu, so the test need not
  // spell them out.
  menus_.mainCommands().Dispatch(kOtherHelp);
  const std::string otherText = Status();
  ASSERT_TRUE(menus_.mainCommands().Dispatch(kHelp));
  const std::string menuText = Status();
  // Puts the other text back before the key fires. Otherwise the box would already hold the
  // expected text and the check would pass even if Fire did nothing.
  menus_.mainCommands().Dispatch(kOtherHelp);
  ASSERT_EQ(Status(), otherText);
  hotKeys.Fire(id);
  EXPECT_EQ(Status(), menuText);  // the help item's own text

  // Greyed in the menu: the key does nothing, as the menu item would.
  ui_.SetText(kMain, ui::kStatusBox, "");
  menus_.main().SetEnabled(kHelp, false);
  hotKeys.Fire(id);
  EXPECT_EQ(Status(), "");
  menus_.main().SetEnabled(kHelp, true);

  hotKeys.SetInFront(false);
  EXPECT_TRUE(keys_.registered.empty());
  // The id is from before the keys were given back; a press that arrives late must run nothing.
  hotKeys.Fire(id);
  EXPECT_EQ(Status(), "");

  // Another program took the key meanwhile: said once, and the binding stays for later.
  keys_.elsewhere.insert({kControl, '1'});
  hotKeys.SetInFront(true);
  EXPECT_EQ(Status(), HeldNowText({kControl, '1'}));
  // Emptying the box makes a second notice visible: the key is still taken, registration fails
  // again, and nothing may be written.
  ui_.SetText(kMain, ui::kStatusBox, "");
  hotKeys.SetInFront(false);
  hotKeys.SetInFront(true);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(hotKeys.bindings().KeyOf(kHelp), (KeyCombination{kControl, '1'}));
  keys_.elsewhere.clear();
  hotKeys.SetInFront(false);

  // Keys bound while in front are registered at once, and a changed key replaces the old.
  hotKeys.SetInFront(true);
  // The other program has let go of Ctrl+1 and the keys were taken anew, so kHelp holds it again.
  // That gives the later check, that Ctrl+1 is gone once Alt+Q replaces it, something to prove.
  ASSERT_TRUE(hotKeys.Bind(kPatch, {kControl, kF8}).done);
  ASSERT_TRUE(hotKeys.Bind(kHelp, {kAlt, 'Q'}).done);
  EXPECT_EQ(keys_.IdOf({kControl, '1'}), 0);
  hotKeys.Fire(keys_.IdOf({kControl, kF8}));
  EXPECT_EQ(ran_, (std::vector<common::CommandKey>{kPatch}));
}

TEST_F(HotKeysTest, RefusalsChangeNothingAndEveryChangeIsSavedAndShownInTheMenu) {
  // Another program's key must be refused already when binding, although the helper is not in
  // front and holds no registrations.
  keys_.elsewhere.insert({kControl, '3'});
  HotKeys& hotKeys = Make();
  ASSERT_TRUE(hotKeys.Bind(kHelp, {kControl, '2'}).done);
  const HotKeys::Result taken = hotKeys.Bind(kPatch, {kControl, '2'});
  EXPECT_FALSE(taken.done);
  EXPECT_EQ(taken.text, TakenText({kControl, '2'}, kHelp));
  EXPECT_EQ(hotKeys.Bind(kPatch, {kControl, '3'}).text, HeldElsewhereText({kControl, '3'}));
  EXPECT_EQ(hotKeys.Bind(kPatch, {0, kF8}).text, kGardenKeyText);
  // One save, from the first Bind: the three refusals wrote nothing.
  EXPECT_EQ(store_.saves, 1);
  EXPECT_EQ(store_.saved, (std::vector<Binding>{{kHelp, {kControl, '2'}}}));
  EXPECT_EQ(menus_.main().KeyText(kPatch), "");

  ASSERT_TRUE(hotKeys.Bind(kPatch, {0, kF1}).done);
  ASSERT_TRUE(hotKeys.Unbind(kHelp).done);
  EXPECT_EQ(menus_.main().KeyText(kHelp), "");
  EXPECT_EQ(menus_.main().KeyText(kPatch), "F1");
  EXPECT_EQ(store_.saved, (std::vector<Binding>{{kPatch, {0, kF1}}}));
  EXPECT_FALSE(hotKeys.Unbind(kHelp).done);  // nothing to clear: nothing written
  ASSERT_TRUE(hotKeys.ClearAll().done);
  EXPECT_TRUE(store_.saved.empty());
  EXPECT_EQ(menus_.main().KeyText(kPatch), "");
  // The four saves are the two successful Binds, the successful Unbind and ClearAll. The Unbind
  // that found nothing adds none.
  EXPECT_EQ(store_.saves, 4);
}

TEST_F(HotKeysTest, ABindingThatCannotBeSavedHoldsForThisRunAndTheWordSaysWhy) {
  const std::pair<SaveResult, std::string_view> cases[] = {
      {SaveResult::FolderUnwritable, kUnsavedText},
      {SaveResult::FileInUse, kUnsavedInUseText},
      {SaveResult::NoFolder, kUnkeptText},
  };
  // Whatever the reason for the failed save, the binding counts as done and its key works. Only
  // the text differs, and it appears both in the result and in the status box.
  for (const auto& [result, text] : cases) {
    store_.result = result;
    HotKeys& hotKeys = Make();
    const HotKeys::Result bound = hotKeys.Bind(kHelp, {kControl, '1'});
    EXPECT_TRUE(bound.done);
    EXPECT_EQ(bound.text, text);
    EXPECT_EQ(Status(), text);
    hotKeys.SetInFront(true);
    ASSERT_TRUE(menus_.mainCommands().Dispatch(kHelp));
    const std::string menuText = Status();
    // Cleared so that the text left by the menu run cannot pass for the key's.
    ui_.SetText(kMain, ui::kStatusBox, "");
    hotKeys.Fire(keys_.IdOf({kControl, '1'}));
    EXPECT_EQ(Status(), menuText);
    // keys_ is shared by the rounds, so Ctrl+1 is given back before the next instance binds it;
    // FakeKeys refuses a combination that is still registered.
    hotKeys.SetInFront(false);
  }
}

TEST_F(HotKeysTest, AFileInUseAtStartIsReadLaterAndNeverSavedOverUnread) {
  store_.stored = {StoredBindings::State::InUse, {}, {}};
  HotKeys& hotKeys = Make();
  EXPECT_EQ(Status(), kInUseFileText);
  // Parentheses or a named type keep the braces of a one-element list from being misread; the
  // single true is the patient load at the start.
  EXPECT_EQ(store_.loads, std::vector<bool>{true});

  // Still in use: a change holds for the run, the file is not written.
  ASSERT_TRUE(hotKeys.Bind(kHelp, {kControl, '1'}).done);
  EXPECT_EQ(Status(), kUnsavedInUseText);
  // The store would have accepted a save, so zero shows that none was tried. Writing now would
  // replace bindings nobody has read yet.
  EXPECT_EQ(store_.saves, 0);
  hotKeys.SetInFront(true);  // one more look, without waiting
  // The first true is the load at the start, the second the retry made by Bind, and the false the
  // look on coming to the front, which must not wait.
  EXPECT_EQ(store_.loads, (std::vector<bool>{true, true, false}));
  hotKeys.SetInFront(false);

  // Free again: its bindings join this run's (whose keys and commands keep theirs) before
  // the next change, and the save holds them all.
  store_.stored = {StoredBindings::State::Read,
                   {{kHelp, {kControl, '2'}}, {kPatch, {kControl, '1'}}, {kOtherHelp, {kAlt, kF1}}},
                   {}};
  const common::CommandKey speed = menu::KeyOf(menu::CommandId::HelpKuyeling);
  ASSERT_TRUE(hotKeys.Bind(speed, {kControl, '3'}).done);
  // Of the three stored bindings only one joins: kHelp keeps Ctrl+1 over the stored Ctrl+2, and
  // the stored Ctrl+1 of kPatch falls away because kHelp holds that key. Alt+F1 collides with
  // nothing. The new binding comes last, which shows that the file was merged before it was added.
  const std::vector<Binding> all{{kHelp, {kControl, '1'}}, {kOtherHelp, {kAlt, kF1}}, {speed, {kControl, '3'}}};
  EXPECT_EQ(hotKeys.bindings().all(), all);
  EXPECT_EQ(store_.saved, all);
  EXPECT_EQ(menus_.main().KeyText(kOtherHelp), "Alt+F1");
  hotKeys.SetInFront(true);
  EXPECT_NE(keys_.IdOf({kAlt, kF1}), 0);
  // The fourth load was the one made by Bind; coming to the front after it adds none.
  EXPECT_EQ(store_.loads.size(), 3u + 1u);  // read once it could be, never again

  // Readable when the helper came to the front: the keys are there at once.
  store_.stored = {StoredBindings::State::InUse, {}, {}};
  store_.loads.clear();
  // Wipes the key text the former instance left in the shared menu, so that finding it later
  // proves the new instance wrote it.
  menus_.main().SetKeyText(kOtherHelp, "");
  HotKeys& again = Make();
  store_.stored = {StoredBindings::State::Read, {{kOtherHelp, {kAlt, kF1}}}, {}};
  again.SetInFront(true);
  EXPECT_NE(keys_.IdOf({kAlt, kF1}), 0);
  EXPECT_EQ(menus_.main().KeyText(kOtherHelp), "Alt+F1");
  EXPECT_EQ(store_.loads, (std::vector<bool>{true, false}));

  // Freed while 窗口_主 stays in front: the next periodic look reads it, no switch needed.
  store_.stored = {StoredBindings::State::InUse, {}, {}};
  store_.loads.clear();
  HotKeys& staying = Make();
  staying.SetInFront(true);
  staying.LookAgain();
  // Zero also shows that the replaced instance gave its keys back, since Alt+F1 was registered in
  // the same keys_ just before.
  EXPECT_EQ(keys_.IdOf({kAlt, kF1}), 0) << "still in use";
  store_.stored = {StoredBindings::State::Read, {{kOtherHelp, {kAlt, kF1}}}, {}};
  staying.LookAgain();
  EXPECT_NE(keys_.IdOf({kAlt, kF1}), 0);
  staying.LookAgain();
  // In order: the patient load at the start, the look on coming to the front, the first LookAgain
  // while the file is busy, and the second, which succeeds. The third LookAgain leaves no trace.
  EXPECT_EQ(store_.loads, (std::vector<bool>{true, false, false, false})) << "read once it could be, never again";
}

TEST_F(HotKeysTest, StoredBindingsComeBackAndADamagedFileIsSaidOnce) {
  // Five stored bindings, of which only the first may survive. For the doubled Ctrl+1 the earlier
  // entry wins.
  store_.stored = {StoredBindings::State::Read,
                   {{kHelp, {kControl, '1'}},
                    {{"没有 > 这个功能"}, {kControl, '2'}},       // gone from the menu
                    {menu::KeyOf(menu::CommandId::RestoreAll), {kControl, '4'}},  // hidden pop-up
                    {kPatch, {0, kF8}},                          // refused key
                    {kOtherHelp, {kControl, '1'}}},              // a second holder
                   {}};
  // Taken before the load, to show that dropping these four entries is not announced.
  const std::string welcome = Status();
  HotKeys& hotKeys = Make();
  EXPECT_EQ(hotKeys.bindings().all(), (std::vector<Binding>{{kHelp, {kControl, '1'}}}));
  EXPECT_EQ(menus_.main().KeyText(kHelp), "Ctrl+1");
  EXPECT_EQ(Status(), welcome);

  // The notice waits for 窗口_主 and comes once.
  ui_.CloseWindow(kMain);
  store_.stored = {StoredBindings::State::Damaged, {}, "hotkeys.damaged.ini"};
  HotKeys& again = Make();
  EXPECT_TRUE(again.bindings().all().empty());
  ui_.OpenWindow(kMain);
  again.SetInFront(true);
  const std::string notice = std::string(kDamagedFileText) + "hotkeys.damaged.ini]";
  EXPECT_EQ(Status(), notice);
  ui_.SetText(kMain, ui::kStatusBox, "");
  again.SetInFront(false);
  again.SetInFront(true);
  EXPECT_EQ(Status(), "");

  store_.stored = {StoredBindings::State::Damaged, {}, ""};
  Make();
  EXPECT_EQ(Status(), kDamagedUnkeptText);
}

TEST_F(HotKeysTest, StoredKeysTheGameNeedsOrTheDebuggerHasAreKeptOffAndNamedOnce) {
  store_.stored = {StoredBindings::State::Read,
                   {{kHelp, {0, 'Q'}}, {kPatch, {kControl, kF12}}, {kOtherHelp, {kControl, 'Q'}}},
                   {}};
  HotKeys& hotKeys = Make();
  EXPECT_EQ(hotKeys.bindings().all(), (std::vector<Binding>{{kOtherHelp, {kControl, 'Q'}}}));
  EXPECT_EQ(menus_.main().KeyText(kHelp), "");
  // Both refused bindings go into one message, in stored order, each with its key, its menu path
  // and its reason. Ctrl+Q is not named, as Ctrl makes the letter free to use.
  EXPECT_EQ(Status(), std::string(kSwitchedOffText) + "Q " + DisplayPath(kHelp) + "（" + std::string(kGameKeyReason) +
                          "），Ctrl+F12 " + DisplayPath(kPatch) + "（" + std::string(kDebuggerKeyReason) + "）");
  ui_.SetText(kMain, ui::kStatusBox, "");
  hotKeys.SetInFront(true);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(keys_.IdOf({0, 'Q'}), 0);
  EXPECT_NE(keys_.IdOf({kControl, 'Q'}), 0);
}

TEST_F(HotKeysTest, TheSuggestedSetTakesTheMostUsedCommandsAndTheFixedKeys) {
  const common::CommandKey speed = menu::KeyOf(menu::CommandId::HelpKuyeling);
  // The second fixed suggestion names a command the menu does not have, so it is left out without
  // a trace.
  HotKeys& hotKeys = Make({{speed, {kControl, kUp}}, {{"没有 > 这个功能"}, {kControl, kDown}}});
  EXPECT_EQ(hotKeys.Suggested(), (std::vector<Binding>{{speed, {kControl, kUp}}}));

  std::vector<common::CommandKey> used;
  // Eleven commands for nine digits, so that two must lose. By the loop below used[1] runs 19
  // times, used[2] 18 and so on down to used[10] with 10, while used[0] runs once. Ctrl+1 to
  // Ctrl+9 therefore go to used[1] to used[9].
  for (const menu::MenuCommand& c : menu::CatalogueCommands()) {
    if (used.size() == 11) break;
    used.push_back(c.key);
  }
  // The eleventh most often, the first once; speed's own runs do not take a digit.
  for (std::size_t i = 0; i < used.size(); ++i)
    for (std::size_t n = 0; n < (i == 0 ? 1 : 20 - i); ++n) menus_.mainCommands().Dispatch(used[i]);
  menus_.mainCommands().Dispatch(speed);
  // Run most of all, yet never suggested: the settings window, and the two that load the
  // game anew (one stray press would cost unsaved play).
  for (const menu::CommandId id : {menu::CommandId::HotKeySettings, menu::CommandId::RefreshGame,
                                   menu::CommandId::RestartHost}) {
    // Empty handlers make the runs harmless. Thirty runs beat the 19 of used[1], so only an
    // explicit exclusion can keep these three out of the suggestion.
    menus_.mainCommands().Register(id, [] {});
    for (int n = 0; n < 30; ++n) menus_.mainCommands().Dispatch(menu::KeyOf(id));
  }
  keys_.elsewhere.insert({kControl, '9'});
  // As the most used command it is due Ctrl+1, so applying the set has to move it off Ctrl+5 and
  // leave that key to used[5].
  ASSERT_TRUE(hotKeys.Bind(used[1], {kControl, '5'}).done);  // the suggestion moves it

  std::vector<Binding> expected{{speed, {kControl, kUp}}};
  // The virtual key of a digit is its character code, so '0' + i is the key of digit i. Ctrl+9 is
  // still suggested although it is taken elsewhere; only applying the set finds that out.
  for (unsigned i = 1; i <= 9; ++i) expected.push_back({used[i], {kControl, '0' + i}});
  EXPECT_EQ(hotKeys.Suggested(), expected);
  EXPECT_EQ(hotKeys.bindings().all().size(), 1u);  // nothing changes until the player asks

  const HotKeys::Result applied = hotKeys.ApplySuggested();
  ASSERT_TRUE(applied.done);
  // The keys alone, which the window's two lines hold; the list shows their commands.
  EXPECT_EQ(applied.text,
            "已设置推荐快捷键：Ctrl+↑、Ctrl+1、Ctrl+2、Ctrl+3、Ctrl+4、Ctrl+5、Ctrl+6、Ctrl+7、Ctrl+8（各键的功能见列表）");
  expected.pop_back();  // Ctrl+9 belongs to another program
  std::vector<Binding> bound = hotKeys.bindings().all();
  // used[1] was bound before the others, so the stored order may differ from the suggested one.
  // Each key occurs once, so sorting by key gives both lists a single order to compare.
  std::sort(bound.begin(), bound.end(), [](auto& a, auto& b) { return a.keys < b.keys; });
  std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.keys < b.keys; });
  EXPECT_EQ(bound, expected);
  EXPECT_EQ(menus_.main().KeyText(used[1]), "Ctrl+1");
  EXPECT_EQ(menus_.main().KeyText(speed), "Ctrl+↑");
}

}  // namespace
}  // namespace hotkeys
