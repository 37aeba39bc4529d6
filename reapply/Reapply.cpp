#include "reapply/Reapply.h"

#include <utility>

#include "menu/CommandIds.h"
#include "menu/CommandRegistry.h"
#include "menu/MenuBinding.h"
#include "ui/StatusBox.h"

namespace reapply {

namespace {

constexpr std::string_view kFoundNothingReason = "项未找到要修改的数据[游戏可能尚未载入这些数据，载入后请再选一次]";
constexpr std::string_view kCannotReason = "[其地址属于上次的页面或须玩家操作，请重新搜索或重新开始]";

}  // namespace

std::string OfferText(std::size_t count) {
  return "上次的" + std::to_string(count) + "项修改可用 增强功能 › 重新应用上次的修改 一键恢复";
}

std::string OutcomeText(std::size_t cameBack, std::size_t foundNothing, const std::vector<std::string>& cannot) {
  std::string text;
  if (cameBack > 0) {
    text = "重新应用上次的修改完毕：已恢复" + std::to_string(cameBack) + "项";
    if (foundNothing > 0) text += "，" + std::to_string(foundNothing) + std::string(kFoundNothingReason);
  } else if (foundNothing > 0) {
    text = "重新应用上次的修改失败：" + std::to_string(foundNothing) + std::string(kFoundNothingReason);
  }
  if (!cannot.empty()) {
    if (!text.empty()) text += "\r\n";
    text += "无法恢复：";
    for (std::size_t i = 0; i < cannot.size(); ++i) text += (i == 0 ? "" : "、") + cannot[i];
    text += kCannotReason;
  }
  return text.empty() ? std::string(kNothingToBringBackText) : text;
}

Reapply::Reapply(const catalogue::RunnerContext& context, menu::CommandRegistry& commands, menu::MenuBinding& menu)
    : context_(context), commands_(commands), menu_(menu) {
  commands_.Register(menu::CommandId::ReapplyLastChanges, [this] { Run(); });
  menu_.SetEnabled(menu::KeyOf(menu::CommandId::ReapplyLastChanges), false);
}

void Reapply::Changed(catalogue::ChangeNote note) {
  memory_.Changed(std::move(note));
  Refresh();
}

void Reapply::Undone(const engine::Game& game, std::string_view restoreCaption, std::int64_t restoreCode) {
  memory_.Undone(game, restoreCaption, restoreCode);
}

void Reapply::Withdrawn(const engine::Game& game, const common::CommandKey& key) { memory_.Withdrawn(game, key); }

void Reapply::CannotComeBack(const engine::Game& game, std::string name) {
  memory_.CannotComeBack(game, std::move(name));
}

void Reapply::CannotComeBackOfEndingGame(std::string name) { memory_.CannotComeBack(std::move(name)); }

std::string Reapply::GameEnded() {
  // A change made in the new game before its predecessor's end was told has begun the new
  // game's list already (the ended one's went to the offer then): that list stays.
  if (memory_.game() && engine::IsCurrentGame(memory_.game(), context_.game)) return {};
  // Said once, by the end of the game that made the changes; what is still offered from an
  // older game stays choosable without being said again.
  const bool changed = memory_.GameEnded() > 0;
  Refresh();
  return changed ? OfferText(memory_.PendingCount()) : std::string();
}

void Reapply::Refresh() {
  const bool enabled = !running_ && memory_.PendingCount() > 0;
  // Every change made tells this; the menu bar is drawn again only when the state changes.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  menu_.SetEnabled(menu::KeyOf(menu::CommandId::ReapplyLastChanges), enabled);
}

void Reapply::Run() {
  // The changes' passes let window messages through, so the command can be chosen again
  // (a hot key) while it runs.
  if (running_) {
    ui::ShowStatus(context_.ui, kBusyText);
    return;
  }
  const std::vector<catalogue::ChangeNote> pending = memory_.Pending();
  if (pending.empty()) {
    ui::ShowStatus(context_.ui, OutcomeText(0, 0, memory_.TakeCannotComeBack()));
    return;
  }
  if (!catalogue::RequireTarget(context_)) return;
  const engine::Game game = engine::CurrentGame(context_.game);
  running_ = true;
  Refresh();
  ui::ShowStatus(context_.ui, kReapplyingText);
  std::size_t cameBack = 0;
  std::size_t foundNothing = 0;
  bool interrupted = false;
  for (const catalogue::ChangeNote& note : pending) {
    if (!engine::IsCurrentGame(game, context_.game)) {
      interrupted = true;
      break;
    }
    if (note.again) {
      note.again();
    } else {
      commands_.Dispatch(note.key);
    }
    // Each change tells when it wrote something; one that did not stays offered.
    if (memory_.CameBack(note.key)) {
      ++cameBack;
    } else {
      ++foundNothing;
    }
  }
  running_ = false;
  Refresh();
  // A reload meanwhile: what came back went with that page, and everything is offered again.
  if (interrupted || !engine::IsCurrentGame(game, context_.game)) {
    catalogue::ShowFailure(context_, kInterruptedText);
    return;
  }
  const std::string text = OutcomeText(cameBack, foundNothing, memory_.TakeCannotComeBack());
  if (cameBack == 0) {
    catalogue::ShowFailure(context_, text);
  } else {
    ui::ShowStatus(context_.ui, text);
  }
}

}  // namespace reapply
