/*
 * Clicks marked screen points again and again on two timers, one for the single-point modes and
 * one for the recorded series. Menu commands and control events enter through RegisterClicker; a
 * Home press arrives as the event of the label the key was last registered for, so the same key
 * marks, starts or stops depending on that label. Both families share the point list, the single
 * Home registration and ClickGame, which tests every point before clicking any. The timer ticks do
 * the clicking, and the texts change only when a tick goes from clicking to waiting or back.
 */
#include "tools/Clicker.h"

#include <string>

#include "engine/Text.h"
#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Panels.h"
#include "ui/StatusBox.h"
#include "ui/Ui.h"
#include "ui/controls/MainControls.h"

namespace tools {
namespace {

namespace m = ui::main;
constexpr std::string_view kMain = ui::kMainWindow;
constexpr unsigned kHomeKey = 0x24;  // VK_HOME, no modifier

struct ModeTexts {
  std::string_view label;    // the hot-key target
  std::string_view armed;    // after the menu item
  std::string_view running;  // after the first Home
};

// Auto leaves the switch and takes the return at the end, which also covers a value outside the
// enum, so every path returns texts.
ModeTexts TextsOf(SinglePointMode mode) {
  switch (mode) {
    case SinglePointMode::Misplaced:
      return {m::标签_错位点击, "现在请往你想要错位点击的物品按下Home键开始点击[共须按下一次]",
              "正在进行错位点击……[按Home键停止]"};
    case SinglePointMode::Use:
      return {m::标签_使用点击, "现在请往你想要点击的持续性使用的物品按下Home键开始点击[共须按下一次]",
              "正在进行使用点击……[按Home键停止]"};
    case SinglePointMode::Auto:
      break;
  }
  return {m::标签_自动点击, "现在请往你想要点击的地方按下Home键开始点击[共须按下一次]",
          "正在进行自动点击……[按Home键停止]"};
}

constexpr std::string_view kBandGroups[] = {m::分组框17, m::分组框_智能点击分组框, m::分组框_启动点击,
                                            m::分组框_点击返回};

constexpr std::string_view kSingleStopped = "已停止自动点击";
constexpr std::string_view kSingleHomeRefused = "自动点击失败[Home键注册失败，可能已被其他程序占用]";
constexpr std::string_view kSingleWaiting = "等待游戏窗口……[游戏窗口不在前台或被遮挡，按Home键停止]";
constexpr std::string_view kSmartIdle = "请先设置好您的点击设置";
constexpr std::string_view kSmartRunning = "正在进行智能点击中……[Home键结束]";
constexpr std::string_view kSmartEnded = "已结束停止点击了！";
constexpr std::string_view kSmartHomeRefused = "智能点击失败[Home键注册失败，可能已被其他程序占用]";
constexpr std::string_view kSmartWaiting = "等待游戏窗口……[游戏窗口不在前台或被遮挡，Home键结束]";

}  // namespace

Clicker::Clicker(ui::Ui& ui, InputSink& input, std::function<void()> clearWhiteScreen,
                 std::function<std::uint64_t()> gameWindow)
    : ui_(ui), input_(input), clearWhiteScreen_(std::move(clearWhiteScreen)), gameWindow_(std::move(gameWindow)) {}

// The old registration is dropped before the new one is tried. After a refusal hotKey_ is
// therefore 0 and the earlier label no longer gets Home either.
bool Clicker::RegisterHome(std::string_view label) {
  UnregisterHome();
  hotKey_ = ui_.RegisterHotKey(kMain, label, 0, kHomeKey);
  return hotKey_ != 0;
}

void Clicker::UnregisterHome() {
  if (hotKey_ != 0) ui_.UnregisterHotKey(hotKey_);
  hotKey_ = 0;
}

void Clicker::HideShowAndClearWhiteScreen() {
  input_.HideAndShow(ui_.Handle(kMain));
  // Calling an empty std::function would throw, hence the test.
  if (clearWhiteScreen_) clearWhiteScreen_();
}

// Home stays registered here: the callers go on to RegisterHome, which replaces it. The early
// return keeps the "stopped" text from appearing when nothing was armed or running.
void Clicker::StopSinglePoint() {
  if (single_ == SingleState::Idle) return;
  ui_.SetTimerPeriod(kMain, m::时钟_模拟, 0);
  single_ = SingleState::Idle;
  ui::ShowStatus(ui_, kSingleStopped);
}

void Clicker::StopSmart() {
  if (smart_ == SmartState::Idle) return;
  ui_.SetTimerPeriod(kMain, m::时钟_智能点击, 0);
  ui_.SetEnabled(kMain, m::按钮_启动点击, false);
  ui_.SetEnabled(kMain, m::按钮_确认设置, true);
  // smart_ must be read before it is reset below: only a series that was clicking is reported as
  // ended, while Recording and Ready fall back to the idle text.
  ui_.SetText(kMain, m::点击编辑框, smart_ == SmartState::Clicking ? kSmartEnded : kSmartIdle);
  smart_ = SmartState::Idle;
}

// Every handle is fetched afresh, so a changed game window is picked up at the next call. A handle
// of 0 for either window makes the answer false before any window is compared.
bool Clicker::GameUnder(ScreenPoint at) {
  const std::uint64_t main = ui_.Handle(kMain);
  const std::uint64_t game = gameWindow_ ? gameWindow_() : 0;
  return main != 0 && game != 0 && input_.ForegroundWindow() == main && input_.IsWithin(game, main) &&
         input_.IsWithin(input_.WindowAt(at), game);
}

// The first pass makes a tick all or nothing: with the third of three points covered, none is
// clicked. The second pass tests again before each click, because an earlier click can open
// something over the next point; then one click may have gone out and the result is still false.
// An empty list returns true.
bool Clicker::ClickGame(const std::vector<ScreenPoint>& targets) {
  for (ScreenPoint at : targets)
    if (!GameUnder(at)) return false;
  for (ScreenPoint at : targets) {
    if (!GameUnder(at)) return false;
    input_.ClickAt(at);
  }
  return true;
}

void Clicker::ShowSingleWaiting(bool waiting) {
  // Without this test every tick would write the same status again.
  if (waiting == singleWaiting_) return;
  singleWaiting_ = waiting;
  ui::ShowStatus(ui_, waiting ? kSingleWaiting : TextsOf(mode_).running);
}

void Clicker::ShowSmartWaiting(bool waiting) {
  if (waiting == smartWaiting_) return;
  smartWaiting_ = waiting;
  ui_.SetText(kMain, m::点击编辑框, waiting ? kSmartWaiting : kSmartRunning);
}

// --- single-point modes ----------------------------------------------------------------------

void Clicker::Arm(SinglePointMode mode) {
  StopSmart();
  // Arming again during clicking ends here, since the timer is stopped whatever the state was.
  // single_ is set to Idle before Home is requested, so a refusal leaves nothing armed.
  ui_.SetTimerPeriod(kMain, m::时钟_模拟, 0);
  single_ = SingleState::Idle;
  // SinglePointTick uses the first point, so old ones must go before the next Home marks a new
  // one.
  points_.clear();
  const ModeTexts texts = TextsOf(mode);
  // Without Home the player could neither start nor stop: no text asks for it.
  if (!RegisterHome(texts.label)) {
    ui::ShowStatusFailure(ui_, kSingleHomeRefused);
    return;
  }
  single_ = SingleState::Armed;
  ui::ShowStatus(ui_, texts.armed);
}

void Clicker::ToggleSinglePoint(SinglePointMode mode) {
  // The timer's period, not single_, decides the direction: 0 means this press starts.
  if (ui_.TimerPeriod(kMain, m::时钟_模拟) == 0) {
    points_.push_back(input_.CursorPosition());
    mode_ = mode;
    ui_.SetTimerPeriod(kMain, m::时钟_模拟, 1);
    single_ = SingleState::Clicking;
    singleWaiting_ = false;
    ui::ShowStatus(ui_, TextsOf(mode).running);
  } else {
    ui_.SetTimerPeriod(kMain, m::时钟_模拟, 0);
    single_ = SingleState::Idle;
    ui::ShowStatus(ui_, kSingleStopped);
    // Home is released with the stop, so a further press does nothing here until the mode is armed
    // again.
    UnregisterHome();
  }
  HideShowAndClearWhiteScreen();
}

void Clicker::SinglePointTick() {
  // Another mode's controls may have emptied the shared points while the timer runs.
  if (points_.empty()) return;
  const ScreenPoint p = points_.front();
  std::vector<ScreenPoint> targets;
  switch (mode_) {
    case SinglePointMode::Auto:
      targets = {p};
      break;
    case SinglePointMode::Misplaced: {
      // Three clicks on the marked point, then one on each of three places fixed relative to the
      // window. With its origin at (100, 50) those are (308, 354), (414, 267) and (512, 354).
      // Without an origin only the first three remain.
      targets = {p, p, p};
      // Read at every tick: the targets follow 窗口_主 when it moves.
      if (const std::optional<ScreenPoint> origin = input_.WindowOrigin(ui_.Handle(kMain))) {
        for (ScreenPoint offset : {ScreenPoint{208, 304}, ScreenPoint{314, 217}, ScreenPoint{412, 304}})
          targets.push_back({origin->x + offset.x, origin->y + offset.y});
      }
      break;
    }
    case SinglePointMode::Use:
      // A point at (200, 150) gives (200, 150), (240, 190), (200, 150). The shifted point must lie
      // on the game too, or the whole tick is skipped.
      targets = {p, {p.x + 40, p.y + 40}, p};
      break;
  }
  // The clicks happen while the argument is evaluated; the text follows from their result.
  ShowSingleWaiting(!ClickGame(targets));
}

// --- smart click -----------------------------------------------------------------------------

void Clicker::ShowBand() {
  ui::ShowAutoClickBand(ui_);
  ui_.SetText(kMain, m::点击编辑框, kSmartIdle);
}

void Clicker::ConfirmSettings() {
  StopSinglePoint();
  // "次数" and "速度" are their leading decimal digits, anything else 0.
  steps_ = engine::TextToInt(ui_.Text(kMain, m::步骤次数));
  interval_ = engine::TextToInt(ui_.Text(kMain, m::点击间隔));
  // The counter and the list start over together: RecordPoint compares the counter with steps_,
  // SmartTick the size of the list.
  recorded_ = 0;
  points_.clear();
  if (!RegisterHome(m::标签_智能点击)) {
    // "确认" stays enabled for another try.
    smart_ = SmartState::Idle;
    ui_.SetText(kMain, m::点击编辑框, kSmartHomeRefused);
    return;
  }
  ui_.SetEnabled(kMain, m::按钮_确认设置, false);
  smart_ = SmartState::Recording;
  ui_.SetText(kMain, m::点击编辑框, "已设置好了点击步骤次数与点击的间隔，请按下[Home]键开启设置坐标！");
}

// With steps_ at 3, the first two presses each show their number and clear the white screen. The
// third replaces its number at once with the completion text, enables the start button and gives
// Home back.
void Clicker::RecordPoint() {
  ++recorded_;
  points_.push_back(input_.CursorPosition());
  ui_.SetText(kMain, m::点击编辑框, "第" + std::to_string(recorded_) + "次设置完毕");
  // A step count of 0 or less is never reached: recording goes on with every Home.
  if (recorded_ == steps_) {
    ui_.SetText(kMain, m::点击编辑框, "数据记录已设置完毕，请点击吧。");
    ui_.SetEnabled(kMain, m::按钮_启动点击, true);
    UnregisterHome();
    smart_ = SmartState::Ready;
  } else if (clearWhiteScreen_) {
    clearWhiteScreen_();
  }
}

void Clicker::StartClicking() {
  StopSinglePoint();
  // Home is the only way to end the clicking: without it nothing starts, "启动点击" stays.
  if (!RegisterHome(m::标签_结束点击)) {
    ui_.SetText(kMain, m::点击编辑框, kSmartHomeRefused);
    return;
  }
  // An interval of 0 or less leaves the timer stopped.
  ui_.SetTimerPeriod(kMain, m::时钟_智能点击, interval_ > 0 ? interval_ : 0);
  ui_.SetEnabled(kMain, m::按钮_启动点击, false);
  smart_ = SmartState::Clicking;
  smartWaiting_ = false;
  ui_.SetText(kMain, m::点击编辑框, kSmartRunning);
}

void Clicker::SmartTick() {
  // Fewer points than steps (the list was emptied meanwhile): nothing is clicked.
  if (steps_ <= 0 || points_.size() < static_cast<std::size_t>(steps_)) return;
  ShowSmartWaiting(!ClickGame(std::vector<ScreenPoint>(points_.begin(), points_.begin() + steps_)));
}

// Unlike StopSmart, this also empties the list and releases Home, because no new registration
// follows. The next series has to begin with confirming the settings.
void Clicker::EndClicking() {
  ui_.SetTimerPeriod(kMain, m::时钟_智能点击, 0);
  ui_.SetEnabled(kMain, m::按钮_启动点击, false);
  ui_.SetEnabled(kMain, m::按钮_确认设置, true);
  points_.clear();
  smart_ = SmartState::Idle;
  ui_.SetText(kMain, m::点击编辑框, kSmartEnded);
  UnregisterHome();
}

void Clicker::Leave() {
  for (std::string_view group : kBandGroups) ui_.SetVisible(kMain, group, false);
  ui_.SetTimerPeriod(kMain, m::时钟_智能点击, 0);
  ui_.SetEnabled(kMain, m::按钮_启动点击, false);
  // The list is shared, so a single-point timer still running finds it empty and its tick clicks
  // nothing.
  points_.clear();
}

// --- wiring ----------------------------------------------------------------------------------

void RegisterClicker(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, Clicker& clicker) {
  // Ties a mode's menu command, which arms it, to the hot-key action that starts and stops it.
  struct ModeBinding {
    menu::CommandId menuItem;
    ui::Action hotKey;
    SinglePointMode mode;
  };
  static constexpr ModeBinding kModes[] = {
      {menu::CommandId::AutoClick, ui::Action::AutoClickHotKey, SinglePointMode::Auto},
      {menu::CommandId::MisplacedClick, ui::Action::MisplacedClickHotKey, SinglePointMode::Misplaced},
      {menu::CommandId::UseClick, ui::Action::UseClickHotKey, SinglePointMode::Use},
  };
  for (const ModeBinding& b : kModes) {
    // The mode is copied into each handler, while the clicker is held by reference and must exist
    // as long as the handlers can run.
    commands.Register(b.menuItem, [&clicker, mode = b.mode] { clicker.Arm(mode); });
    handlers.Register(b.hotKey, [&clicker, mode = b.mode](ui::EventArgs&) { clicker.ToggleSinglePoint(mode); });
  }
  commands.Register(menu::CommandId::SmartClick, [&clicker] { clicker.ShowBand(); });

  handlers.Register(ui::Action::SimulatedClickTick, [&clicker](ui::EventArgs&) { clicker.SinglePointTick(); });
  handlers.Register(ui::Action::ConfirmClickSettings, [&clicker](ui::EventArgs&) { clicker.ConfirmSettings(); });
  // The series uses two Home actions: this one belongs to the label registered in ConfirmSettings,
  // EndClickHotKey to the one registered in StartClicking.
  handlers.Register(ui::Action::SmartClickHotKey, [&clicker](ui::EventArgs&) { clicker.RecordPoint(); });
  handlers.Register(ui::Action::StartAutoClick, [&clicker](ui::EventArgs&) { clicker.StartClicking(); });
  handlers.Register(ui::Action::SmartClickTick, [&clicker](ui::EventArgs&) { clicker.SmartTick(); });
  handlers.Register(ui::Action::EndClickHotKey, [&clicker](ui::EventArgs&) { clicker.EndClicking(); });
  handlers.Register(ui::Action::LeaveAutoClick, [&clicker](ui::EventArgs&) { clicker.Leave(); });
}

}  // namespace tools
