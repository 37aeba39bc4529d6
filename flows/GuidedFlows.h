#pragma once
#include "catalogue/Runner.h"
#include "flows/FlowWorkers.h"
#include "flows/Garden.h"
#include "ui/Ui.h"

namespace flows {

inline constexpr std::string_view kStepWaitingText = "还有一个修改步骤正在等待玩家操作，请先按提示完成后再开始新的修改";

// The guided modifications: questions, typed numbers, steps the player takes in the game
// between two changes, and the garden's F8 stages. Started on the window thread.
class GuidedFlows {
 public:
  GuidedFlows(const catalogue::RunnerContext& runner, ui::Ui& ui) : runner_(runner), ui_(ui), workers_(ui), garden_(runner, ui) {}

  // The flows of the menu commands that have no catalogue row.
  void Title();       // 异次元头衔
  void Items();       // 异次元道具
  void BuffVanish();  // 加成消失
  void HighMap();     // 1级进入高级地图
  Garden& garden() { return garden_; }

  // Catalogue rows: the entry's question, the host check, then the ordinary run.
  void RunChecked(const catalogue::PatchEntry& entry);
  // A number typed by the player becomes the replacement of every step; a cancelled
  // dialog ends the entry untouched.
  void RunTypedNumber(const catalogue::PatchEntry& entry, const ui::NumberRequest& request);
  // The same with the number in the steps already.
  void RunWithTypedNumber(const catalogue::PatchEntry& run);

  // Program end: every worker and the garden lock end, F8 is given back.
  void Shutdown();

  FlowWorkers& workers() { return workers_; }
  ListClaims& claims() { return claims_; }

 private:
  // The runner for a worker: no message pumping of its own, waits cut short by the stop.
  catalogue::RunnerContext WorkerContext();
  // Claims the record list and starts the body on a worker; refuses with a status text
  // while another flow still waits on the same list.
  void StartOnList(std::string_view list, std::function<void()> body);
  bool RefusedForList(std::string_view list);
  // A flow that waits for the player began in the current game: named where the last game's
  // changes are brought back, as one that is not.
  void NoteWaitsForPlayer(std::string name);

  const catalogue::RunnerContext& runner_;
  ui::Ui& ui_;
  FlowWorkers workers_;
  ListClaims claims_;
  Garden garden_;
};

}  // namespace flows
