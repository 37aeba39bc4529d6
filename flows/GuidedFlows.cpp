#include "flows/GuidedFlows.h"

#include <string>
#include <utility>

#include "catalogue/UiRecordList.h"
#include "engine/Passes.h"
#include "flows/RandomText.h"
#include "ui/Definitions.h"
#include "ui/controls/MainControls.h"

namespace flows {
namespace {

using ui::Answer;
using ui::Buttons;
using ui::Icon;

constexpr std::string_view kSharedList = ui::main::列表框_综合;
constexpr std::string_view kFlowGameEndedText = "修改失败[游戏已重新载入，未完成的修改步骤已停止]";
constexpr std::string_view kPutBackPartlyText = "已还原 ";
constexpr std::string_view kPutBackPartlyReason = "处[其余地址已被游戏改用，未写回]";

// What a worker shows and waits on; its boxes belong to 窗口_主 so that they stay above it.
class FlowSteps {
 public:
  FlowSteps(catalogue::RunnerContext context, const FlowWorkers& workers) : c(std::move(context)), workers_(workers) {}

  bool Stopping() const { return workers_.Stopping(); }
  void Status(std::string_view text) const { ui::ShowStatus(c.ui, text); }
  Answer Ask(std::string_view text, Buttons buttons, Icon icon = Icon::None) const {
    return c.ui.ShowMessage(
        ui::MessageBoxRequest{std::string(text), std::string(ui::kDefaultBoxTitle), buttons, icon, std::string(ui::kMainWindow)});
  }
  // The player presses 确定 when done in the game; false when the flow is to stop.
  bool WaitFor(std::string_view text) const {
    if (Stopping()) return false;
    Ask(text, Buttons::Ok);
    return !Stopping();
  }
  // The host may have gone while the player was in the game, or its page been loaded again:
  // what this flow found and changed belongs to the page it started in.
  bool Reachable() const {
    if (Stopping()) return false;
    if (c.Game() && !c.Target().Current() && engine::CurrentGame(c.game)) {
      catalogue::ShowFailure(c, kFlowGameEndedText);
      return false;
    }
    return catalogue::RequireTarget(c);
  }
  // A recorded change the player then acts on: one that wrote nothing ends the flow.
  bool Recorded(std::string_view search, std::string_view replace) const {
    std::size_t written = 0;
    return Passed(catalogue::ReplaceRecordedText(c, search, replace, kSharedList), written) && Changed(written);
  }
  // A pass that could not run (the host went away, far too many places found) ends the flow
  // with its reason, never with the next progress or done text. Adds the pass's writes to
  // `written`.
  bool Passed(bool done, std::size_t& written) const {
    if (!done) {
      catalogue::ShowFailure(c, catalogue::NothingDoneText(c, c.lastPassStop));
      return false;
    }
    written += c.lastPassWritten;
    return true;
  }
  // A stage whose passes all wrote nothing is no step done: the failure, not the step's text.
  bool Changed(std::size_t written) const {
    if (written > 0) return true;
    catalogue::ShowFailure(c, catalogue::NothingDoneText(c));
    return false;
  }
  // The text back at the addresses the list holds, only where this flow's replacement is
  // still in place (the game may have reused a place meanwhile), and the list emptied for
  // the next change. Says how many places went back when that is fewer than recorded.
  bool PutBack(std::string_view text) const {
    const catalogue::UiRecordList record(c.ui, kSharedList, c.memory.AddressBits());
    const catalogue::RecordLedger& ledger = *c.ledger;
    engine::GameMemory target = c.Target();
    const engine::RestoreCount count =
        engine::RestoreFromRecord(target, target.game().process, record, text, [&ledger](engine::TargetAddress address) {
          return ledger.Written(kSharedList, address);
        });
    ClearList();
    if (!count.opened || count.restored >= count.recorded) return true;
    Status(std::string(kPutBackPartlyText) + std::to_string(count.restored) + "/" + std::to_string(count.recorded) +
           std::string(kPutBackPartlyReason));
    return false;
  }
  void ClearList() const { c.ui.ClearItems(ui::kMainWindow, kSharedList); }

  catalogue::RunnerContext c;

 private:
  const FlowWorkers& workers_;
};

void TitleSteps(const FlowSteps& s) {
  if (!s.Reachable()) return;
  std::size_t written = 0;
  if (!s.Passed(catalogue::ReplaceHexBytes(s.c, "AA 90 20 00 75 70", "20 4F 20 00 F4 8B"), written)) return;
  s.Status("正在修改中…… 50%");
  if (s.Stopping()) return;
  if (!s.Passed(catalogue::ReplaceDoubleNumber(s.c, "0.10000000000", "8888"), written)) return;
  if (!s.Changed(written)) return;
  s.Status("第一步完毕");
  if (!s.WaitFor("请重铸镇魂花坠、破幻花链、不朽花翼，全部重铸完毕后点确认")) return;
  if (!s.WaitFor("请在合成栏中放入镇魂花坠与破幻花链，完毕后点确认")) return;
  if (!s.Reachable()) return;
  constexpr struct {
    const char* search;
    const char* replace;
    const char* after;
  } kSteps[] = {{"wplh", "phhl", "正在修改中…… 25%"},
                {"wpxm", "bxhy", "正在修改中…… 50%"},
                {"wpll", "zhhz", "正在修改中…… 75%"},
                {"wpsmd1", "bgqmtx", "全部修改完毕"}};
  s.Status("正在修改中…… 0%");
  written = 0;
  for (const auto& step : kSteps) {
    if (s.Stopping()) return;
    if (!s.Passed(catalogue::ReplacePlainText(s.c, step.search, step.replace), written)) return;
    if (&step == &kSteps[std::size(kSteps) - 1] && !s.Changed(written)) return;
    s.Status(step.after);
  }
  s.WaitFor("请放入不朽花翼进行最后一步的合成，合成完毕后点确认即可");
}

void BuffVanishSteps(const FlowSteps& s) {
  constexpr std::string_view kSearch = "savedBuffString";
  if (!s.Reachable()) return;
  s.ClearList();
  s.Status(catalogue::kRunningText);
  if (!s.Recorded(kSearch, RandomCodeText(kSearch.size()))) return;
  s.Status("让加成消失  修改成功[觉得可以的时候点击提示框的确认即可]");
  if (!s.WaitFor("现在请把提示框拉到一边，退出存档，再进入即可，然后等好的时候点击确认")) return;
  if (!s.Reachable()) return;
  s.Status(catalogue::kRunningText);
  if (s.PutBack(kSearch)) s.Status("让加成消失  还原完毕[重新进入存档即可恢复原样]");
}

void HighMapSteps(const FlowSteps& s) {
  constexpr std::string_view kEnterMap = "进入地图，进入完后点击确认";
  if (!s.Reachable()) return;
  // The running text stays to the end: this flow shows no final text.
  s.Status(catalogue::kRunningText);
  s.ClearList();
  if (!s.Recorded("wpxt", "jyys")) return;
  if (!s.WaitFor("重新进入存档，若进去了返回再进，直到无法进入为止") || !s.Reachable()) return;
  s.PutBack("wpxt");
  if (!s.WaitFor("点击[新的开始]-[双人开始]后点击确认") || !s.Reachable()) return;
  if (!s.Recorded("4399c", "cxssb")) return;
  if (!s.WaitFor("选择人物[注意：1P不能选择悟空]选完点击确认")) return;
  const Answer saved = s.Ask("点击开始游戏，看看有没有提示存档保存，有的话点击是，没有的话点击否", Buttons::YesNo,
                             Icon::Question);
  if (!s.Reachable()) return;
  if (saved == Answer::Yes) {
    s.PutBack("4399c");
    if (!s.WaitFor("保存一下，然后点击确认") || !s.Reachable()) return;
    if (!s.Recorded("4399c", "cxssb")) return;
  }
  if (!s.WaitFor(kEnterMap) || !s.Reachable()) return;
  s.PutBack("4399c");
}

}  // namespace

catalogue::RunnerContext GuidedFlows::WorkerContext() {
  catalogue::RunnerContext context = runner_;
  // A flow works in the game it started in: after a reload its steps find no host.
  context.pinnedGame = runner_.Game();
  context.yield = [] {};
  FlowWorkers* workers = &workers_;
  if (!context.wait) context.wait = [workers](int ms) { workers->Sleep(ms); };
  return context;
}

void GuidedFlows::NoteWaitsForPlayer(std::string name) {
  // Its steps wait for what the player does in the game: only the player can go through
  // them again in another page.
  catalogue::NoteCannotComeBack(runner_, runner_.Game(), std::move(name));
}

bool GuidedFlows::RefusedForList(std::string_view list) {
  if (!claims_.IsClaimed(list)) return false;
  ui::ShowStatus(ui_, kStepWaitingText);
  return true;
}

void GuidedFlows::StartOnList(std::string_view list, std::function<void()> body) {
  if (!claims_.TryClaim(list)) {
    ui::ShowStatus(ui_, kStepWaitingText);
    return;
  }
  ListClaims* claims = &claims_;
  const std::string name(list);
  auto run = [claims, name, body = std::move(body)] {
    struct Release {
      ListClaims* claims;
      const std::string& name;
      ~Release() { claims->Release(name); }
    } release{claims, name};
    body();
  };
  if (!workers_.Start(std::move(run))) claims_.Release(list);
}

void GuidedFlows::Title() {
  if (ui_.ShowMessage("你是否准备了不朽花翼，破幻花链，镇魂花坠以及不少于5个的一重神火、一重神铁？",
                      ui::kDefaultBoxTitle, Buttons::YesNo) != Answer::Yes)
    return;
  NoteWaitsForPlayer("异次元头衔");
  auto steps = std::make_shared<FlowSteps>(WorkerContext(), workers_);
  workers_.Start([steps] { TitleSteps(*steps); });
}

void GuidedFlows::Items() {
  // The question names items no procedure of this program works with; either answer ends here.
  ui_.ShowMessage("你是否准备好了混元雷叉、混元灵杖和混元龙凯。三个一重神火和神铁？", ui::kDefaultBoxTitle,
                  Buttons::YesNo);
}

void GuidedFlows::BuffVanish() {
  if (RefusedForList(kSharedList)) return;
  if (ui_.ShowMessage("是否在游戏里？", ui::kDefaultBoxTitle, Buttons::YesNo) != Answer::Yes) return;
  NoteWaitsForPlayer("加成消失");
  auto steps = std::make_shared<FlowSteps>(WorkerContext(), workers_);
  StartOnList(kSharedList, [steps] { BuffVanishSteps(*steps); });
}

void GuidedFlows::HighMap() {
  if (RefusedForList(kSharedList)) return;
  if (ui_.ShowMessage("确认启动修改吗？", ui::kDefaultBoxTitle, Buttons::OkCancel, Icon::Question) != Answer::Ok)
    return;
  NoteWaitsForPlayer("1级进入高级地图");
  auto steps = std::make_shared<FlowSteps>(WorkerContext(), workers_);
  StartOnList(kSharedList, [steps] { HighMapSteps(*steps); });
}

void GuidedFlows::RunChecked(const catalogue::PatchEntry& entry) {
  if (entry.confirmText && !catalogue::AskToGoOn(ui_, *entry.confirmText)) return;
  if (!catalogue::RequireTarget(runner_)) return;
  catalogue::PatchEntry run = entry;
  run.confirmText.reset();
  catalogue::RunPatch(runner_, run);
}

void GuidedFlows::RunTypedNumber(const catalogue::PatchEntry& entry, const ui::NumberRequest& request) {
  const std::optional<std::string> typed = ui_.AskNumber(request);
  if (!typed) return;
  catalogue::PatchEntry run = entry;
  for (catalogue::PatchStep& step : run.steps) step.replace = *typed;
  RunWithTypedNumber(run);
}

void GuidedFlows::RunWithTypedNumber(const catalogue::PatchEntry& run) {
  // Made again with the number typed then, in every later game, not asked for again.
  const catalogue::RunnerContext::AgainAs again(runner_, [this, run] { RunWithTypedNumber(run); });
  RunChecked(run);
}

void GuidedFlows::Shutdown() {
  workers_.StopAll();
  garden_.Stop();
}

}  // namespace flows
