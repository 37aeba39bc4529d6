/*
 * Tests the helper from opening its start window to closing its main one: the start-up steps, the
 * update check, the hand-over and the questions on the way out. Opening a window or raising a
 * click runs the registered handlers before it returns, so a test queues its answers first and
 * reads the trace, boxes and opened links right after. Tests of a later stage clear the trace
 * after start-up and then see just the entries of the step they look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppHandlers.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "ui/Definitions.h"
#include "ui/controls/StartControls.h"
#include "ui/testing/HeadlessUi.h"
#include "online/UpdateCheck.h"

namespace app {
namespace {

using ui::Answer;
using ui::Event;
using ui::kMainWindow;
using ui::kStartWindow;
using Trace = std::vector<std::string>;

// The numbers 12 and 3456 come back in the two edit boxes of the start window.
constexpr char kCounterReply[] = "document.write('今天访问：12&nbsp;累计访问：3456&nbsp;')";

// A download page with one link; the version is read out of the file name, between the V and
// ".zip".
std::string ReleasePage(std::string_view version) {
  return "<a href=\"/f/1\">岚澈造梦西游辅助V" + std::string(version) + ".zip</a>";
}

// The helper's handlers over headless windows; the host, the network and the process
// ending are stand-ins that write what they were asked into one trace.
struct AppFixture : ::testing::Test {
  ui::HandlerRegistry handlers;
  // Takes a reference to `handlers`, so it has to stay declared after it.
  ui::HeadlessUi ui{handlers};
  Trace trace;
  // Same version as in AllSet(), so by default the update check finds nothing newer and start-up
  // goes on.
  std::string downloadPage = ReleasePage("1.3.5");
  // Stays -1 if the look is never attached, which sets that apart from attaching it before the
  // first box (0).
  int boxesAtLook = -1;
  bool clickWhileWriting = false;  // "开启辅助" pressed while the host file is written
  const std::string kWrite = "write host file, 开启辅助 greyed";

  // Leaves every address empty but the release version, for tests of steps that are skipped when
  // unset.
  static WebAddresses Version(std::string version) {
    WebAddresses a;
    a.releaseVersion = std::move(version);
    return a;
  }

  WebAddresses AllSet() {
    return {.group = "http://group.test/join?_wv=1027&k=K",
            .chat = "http://chat.test/msgrd?v=3&uin=1",
            .site = "http://site.test/",
            .download = "http://share.test/u/lanche",
            .counter = "http://count.test",
            .counterSiteId = "77",
            .stats = "http://site.test/CNZZcsfz.html",
            .gamePage = "http://game.test/flash/78072.htm",
            .releaseVersion = "1.3.5"};
  }

  AppServices Services() {
    AppServices s;
    s.writeHostFile = [this] {
      trace.push_back(std::string("write host file, 开启辅助 ") +
                      (ui.IsEnabled(kStartWindow, ui::start::按钮1) ? "enabled" : "greyed"));
      // The click comes after the trace entry, so whatever it set off would stand right behind
      // that entry.
      if (clickWhileWriting) ui.Raise(kStartWindow, ui::start::按钮1, Event::Clicked);
      return true;
    };
    s.launchHost = [this] { trace.push_back("launch host"); };
    s.endOlderHosts = [this] { trace.push_back("end older hosts"); };
    s.startHost = [this] { trace.push_back("start host"); };
    // Other addresses get an empty reply, which is also how the update test plays a missing
    // network.
    s.fetch = [this](std::string_view url) -> std::string {
      trace.push_back("fetch " + std::string(url));
      if (url.starts_with("http://count.test")) return kCounterReply;
      if (url.starts_with("http://share.test")) return downloadPage;
      return {};
    };
    s.loadInBackground = [this](const std::string& url) { trace.push_back("load " + url); };
    s.attachLook = [this] {
      trace.push_back("look");
      boxesAtLook = static_cast<int>(ui.Boxes().size());
    };
    s.mainWindowOpened = [this] { trace.push_back("main opened"); };
    // Only records the code and returns, unlike a real process end. Steps that wrongly followed it
    // would therefore still run and show up in the trace.
    s.endProcess = [this](int code) { trace.push_back("end " + std::to_string(code)); };
    return s;
  }

  void Register(const WebAddresses& addresses) { RegisterAppHandlers(handlers, Services(), addresses); }

  // Registers first, because start-up runs inside OpenWindow. A failed ASSERT here leaves this
  // helper only; the test itself goes on.
  void StartUp(const WebAddresses& addresses) {
    Register(addresses);
    ASSERT_TRUE(ui.OpenWindow(kStartWindow));
  }
};

TEST_F(AppFixture, StartUpRunsEveryStepInOrder) {
  // Has to be queued before the window opens, since the group question is asked and answered
  // during start-up.
  ui.QueueAnswer(Answer::Yes);
  StartUp(AllSet());

  EXPECT_EQ(trace, (Trace{kWrite, "look", "fetch http://count.test/count/count.asp?id=77&sx=1&ys=9",
                          "fetch http://share.test/u/lanche", "launch host"}));
  // The trace shows the button greyed while the host file was written; by the end of start-up it
  // is usable again.
  EXPECT_TRUE(ui.IsEnabled(kStartWindow, ui::start::按钮1));
  EXPECT_EQ(boxesAtLook, 1) << "the group question comes first";
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0], (ui::MessageBoxRequest{"是否加入官方QQ群", "温馨提示", ui::Buttons::YesNo}));
  EXPECT_EQ(ui.OpenedUrls(), (std::vector<std::string>{"http://group.test/join?_wv=1027&k=K"}));
  EXPECT_EQ(ui.Text(kStartWindow, "编辑框2"), "今天使用次数：12次");
  EXPECT_EQ(ui.Text(kStartWindow, "编辑框3"), "累计使用次数：3456次");
  EXPECT_EQ(ui.WaitedMilliseconds(), online::kUpdatePauseMs);
  EXPECT_TRUE(ui.IsOpen(kStartWindow));
}

TEST_F(AppFixture, NoToTheGroupSkipsOnlyTheLink) {
  ui.QueueAnswer(Answer::No);
  StartUp(AllSet());
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_TRUE(ui.OpenedUrls().empty());
  // The same five entries as after a Yes: write, look, two fetches, launch.
  EXPECT_EQ(trace.size(), 5u);
  EXPECT_EQ(trace.back(), "launch host");
}

TEST_F(AppFixture, EmptySettingsSkipTheirStepsWithoutRequestOrQuestion) {
  StartUp(Version("1.3.5"));
  EXPECT_EQ(trace, (Trace{kWrite, "look", "launch host"}));
  EXPECT_TRUE(ui.Boxes().empty());
  // No counter set up: the boxes read as a counter that gave no numbers.
  EXPECT_EQ(ui.Text(kStartWindow, "编辑框2"), "今天使用次数：次");
  EXPECT_EQ(ui.Text(kStartWindow, "编辑框3"), "累计使用次数：次");
  EXPECT_EQ(ui.WaitedMilliseconds(), 0) << "no check, no pause";

  // A counter without its site id is not set up either.
  ui.CloseWindow(kStartWindow);
  trace.clear();
  WebAddresses half = Version("1.3.5");
  half.counter = "http://count.test";
  StartUp(half);
  EXPECT_EQ(trace, (Trace{kWrite, "look", "launch host"}));
}

TEST_F(AppFixture, NoTemporaryFolderSaysSoAndEndsInsteadOfLaunchingTheHost) {
  AppServices s = Services();
  bool found = false;
  // Captured by reference, so setting `found` further down changes the answer of the handlers
  // already registered.
  s.hostFolderFound = [&found] { return found; };
  RegisterAppHandlers(handlers, s, Version("1.3.5"));
  ASSERT_TRUE(ui.OpenWindow(kStartWindow));
  // Not even the host file is written. The code is 1 here, while an update or quitting ends with
  // 0.
  EXPECT_EQ(trace, (Trace{"end 1"}));
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0].text, kNoTempFolderText);

  ui.CloseWindow(kStartWindow);
  trace.clear();
  found = true;
  ASSERT_TRUE(ui.OpenWindow(kStartWindow));
  EXPECT_EQ(trace, (Trace{kWrite, "look", "launch host"}));
}

TEST_F(AppFixture, LinkButtonsWithoutAnAddressAreGreyedOut) {
  WebAddresses some = Version("1.3.5");
  some.chat = "http://chat.test/msgrd?v=3&uin=1";
  StartUp(some);
  // Only the chat address is set, and 按钮5 is the button that opens it.
  const struct {
    std::string_view button;
    bool enabled;
  } cases[] = {{ui::start::按钮6, false}, {ui::start::按钮5, true}, {ui::start::按钮3, false}, {ui::start::按钮4, false}};
  for (const auto& c : cases) EXPECT_EQ(ui.IsEnabled(kStartWindow, c.button), c.enabled) << c.button;
}

TEST_F(AppFixture, UpdateVerdictDecidesWhetherStartUpGoesOn) {
  struct Case {
    std::string page;
    bool ends;
  };
  // The helper's own version is 1.3.5. Parts compare as numbers: 1.10 is newer because 10 is more
  // than 3, though as text it would sort before 1.3. An equal version, or a page without a
  // readable name, lets start-up go on. In the last case 1.3 comes first and is not newer, so 9.9
  // is never considered.
  const std::vector<Case> cases = {
      {ReleasePage("1.4"), true},     {ReleasePage("2.0"), true},
      {ReleasePage("1.4.0"), true},   {ReleasePage("1.3.5"), false},
      {ReleasePage("1.10"), true},    {"", false},  // no network
      {"<html>nothing to download</html>", false},
      {ReleasePage("1.3") + ReleasePage("9.9"), false},  // only the first name counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // Each case gets its own windows. The write entry still reports on the fixture's `ui`, which
    // is why only the last entry and the count are compared below.
    ui::HandlerRegistry registry;
    ui::HeadlessUi fresh(registry);
    trace.clear();
    downloadPage = c.page;
    WebAddresses addresses = AllSet();
    // Without the group question, the update notice is the only box that can appear.
    addresses.group.clear();
    RegisterAppHandlers(registry, Services(), addresses);
    ASSERT_TRUE(fresh.OpenWindow(kStartWindow));
    if (c.ends) {
      EXPECT_EQ(trace.back(), "end 0");
      // Write, look, two fetches and the end; a host launched after that would make six.
      EXPECT_EQ(trace.size(), 5u) << "nothing after the check runs";
      ASSERT_EQ(fresh.Boxes().size(), 1u);
      EXPECT_EQ(fresh.Boxes()[0], (ui::MessageBoxRequest{"版本已更新，更新后再使用", "信息：", ui::Buttons::Ok,
                                                         ui::Icon::Information}));
      EXPECT_EQ(fresh.OpenedUrls(), (std::vector<std::string>{"http://share.test/u/lanche"}));
    } else {
      EXPECT_EQ(trace.back(), "launch host");
      EXPECT_TRUE(fresh.Boxes().empty());
      EXPECT_EQ(fresh.WaitedMilliseconds(), online::kUpdatePauseMs);
    }
  }
}

TEST_F(AppFixture, HandOverOpensMainThenClosesTheStartWindow) {
  StartUp(AllSet());
  trace.clear();
  ui.Raise(kStartWindow, "按钮1", Event::Clicked);
  // The last entry comes from the start window closing, as the test that closes it directly shows.
  EXPECT_EQ(trace, (Trace{"start host", "main opened", "load http://site.test/CNZZcsfz.html", "end older hosts"}));
  EXPECT_TRUE(ui.IsOpen(kMainWindow));
  EXPECT_FALSE(ui.IsOpen(kStartWindow));
}

// "开启辅助" cannot start the host before this run's host file is written; pressed during
// the update pause after it, it hands over, and start-up then starts no second host.
TEST_F(AppFixture, HandOverDuringStartUpComesOnlyAfterTheHostFileIsWritten) {
  clickWhileWriting = true;
  // Runs during the update pause, so the click falls between the second fetch and the point where
  // the host would be launched.
  ui.SetWaitScript([this] {
    ui.SetWaitScript(nullptr);
    ui.Raise(kStartWindow, ui::start::按钮1, Event::Clicked);
  });
  WebAddresses addresses = AllSet();
  addresses.group.clear();
  addresses.stats.clear();
  StartUp(addresses);
  // The click during the write left no "start host" behind the first entry, and the later
  // hand-over left no "launch host" at the end.
  EXPECT_EQ(trace, (Trace{kWrite, "look", "fetch http://count.test/count/count.asp?id=77&sx=1&ys=9",
                          "fetch http://share.test/u/lanche", "start host", "main opened", "end older hosts"}));
  EXPECT_TRUE(ui.IsOpen(kMainWindow));
}

TEST_F(AppFixture, HandOverLoadsNoStatisticsPageWithoutItsAddress) {
  WebAddresses addresses = AllSet();
  addresses.stats.clear();
  StartUp(addresses);
  trace.clear();
  ui.Raise(kStartWindow, "按钮1", Event::Clicked);
  EXPECT_EQ(trace, (Trace{"start host", "main opened", "end older hosts"}));
}

TEST_F(AppFixture, QuitAsksAndCancelLeavesEverythingAsItWas) {
  StartUp(AllSet());
  const std::string today = ui.Text(kStartWindow, "编辑框2");
  trace.clear();

  ui.QueueAnswer(Answer::Cancel);
  ui.Raise(kStartWindow, "按钮2", Event::Clicked);
  EXPECT_EQ(ui.Boxes().back(), (ui::MessageBoxRequest{"您确定要退出岚澈辅助", "信息：", ui::Buttons::OkCancel}));
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(ui.IsOpen(kStartWindow));
  EXPECT_EQ(ui.Text(kStartWindow, "编辑框2"), today);

  ui.QueueAnswer(Answer::Ok);
  ui.Raise(kStartWindow, "按钮2", Event::Clicked);
  EXPECT_EQ(trace, (Trace{"end 0"}));
}

TEST_F(AppFixture, ClosingTheStartWindowAsksNothingAndTerminatesTheHost) {
  StartUp(WebAddresses{});
  trace.clear();
  const size_t boxes = ui.Boxes().size();
  EXPECT_TRUE(ui.RequestClose(kStartWindow));
  EXPECT_EQ(ui.Boxes().size(), boxes);
  EXPECT_EQ(trace, (Trace{"end older hosts"}));
}

TEST_F(AppFixture, MainCloseBoxCancelKeepsTheWindowAndItsContents) {
  // No start window here: the main window is opened directly, with a tool window beside it.
  Register(WebAddresses{});
  ASSERT_TRUE(ui.OpenWindow(kMainWindow));
  ASSERT_TRUE(ui.OpenWindow(ui::kConverterWindow));
  ui.SetText(kMainWindow, "编辑框_修改提示", "紫金铃铛合成改三级生命石  修改成功");
  ui.AddItem(kMainWindow, "列表框_还原修改", "紫金铃铛改三级生命石", 12);
  ui.AddItem(kMainWindow, "列表框_合成_紫金铃铛", "305419896");
  ui.Raise(kMainWindow, "按钮3", Event::Clicked);  // panel A shown
  // Read rather than assumed, so the check after Cancel holds whichever way the click left the
  // panel.
  const bool panelA = ui.IsVisible(kMainWindow, "分组框_转职");

  ui.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(ui.RequestClose(kMainWindow));
  EXPECT_EQ(ui.Boxes().back(), (ui::MessageBoxRequest{"您真的要关闭辅助吗？", "辅助关闭提示", ui::Buttons::OkCancel,
                                                      ui::Icon::Information}));
  EXPECT_TRUE(ui.IsOpen(kMainWindow));
  EXPECT_TRUE(ui.IsOpen(ui::kConverterWindow));
  EXPECT_EQ(ui.Text(kMainWindow, "编辑框_修改提示"), "紫金铃铛合成改三级生命石  修改成功");
  EXPECT_EQ(ui.ItemData(kMainWindow, "列表框_还原修改", 0), 12);
  EXPECT_EQ(ui.Items(kMainWindow, "列表框_合成_紫金铃铛"), (std::vector<std::string>{"305419896"}));
  EXPECT_EQ(ui.IsVisible(kMainWindow, "分组框_转职"), panelA);

  // OK closes it and the tools with it; the host is left running.
  ui.QueueAnswer(Answer::Ok);
  EXPECT_TRUE(ui.RequestClose(kMainWindow));
  for (const ui::WindowDef* w : ui::AllWindows()) EXPECT_FALSE(ui.IsOpen(w->name)) << w->name;
  // The trace was never cleared, so opening the main window wrote nothing either: "main opened"
  // belongs to the hand-over.
  EXPECT_TRUE(trace.empty());
}

TEST_F(AppFixture, LinkButtonsOpenTheirAddressesAndNothingWhenUnset) {
  struct Case {
    const char* button;
    std::string WebAddresses::*address;
  };
  const Case cases[] = {{"按钮6", &WebAddresses::group},
                        {"按钮5", &WebAddresses::chat},
                        {"按钮3", &WebAddresses::site},
                        {"按钮4", &WebAddresses::download}};
  const WebAddresses set = AllSet();
  ui.QueueAnswer(Answer::No);
  StartUp(set);
  const size_t opened = ui.OpenedUrls().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const size_t before = ui.OpenedUrls().size();
    ui.Raise(kStartWindow, c.button, Event::Clicked);
    ASSERT_EQ(ui.OpenedUrls().size(), before + 1);
    // Picks the address through the member pointer, so each button is checked against its own
    // setting.
    EXPECT_EQ(ui.OpenedUrls().back(), set.*c.address);
  }
  // The window stays open with its buttons as they were, so the clicks below test that the new
  // handlers themselves ignore an empty address.
  handlers.Clear();
  Register(WebAddresses{});
  for (const Case& c : cases) ui.Raise(kStartWindow, c.button, Event::Clicked);
  // The four links of the first loop and none from the second.
  EXPECT_EQ(ui.OpenedUrls().size(), opened + 4);
}

}  // namespace
}  // namespace app
