#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/ChangeNotes.h"
#include "catalogue/Runner.h"
#include "reapply/ChangeMemory.h"

namespace menu {
class CommandRegistry;
class MenuBinding;
}  // namespace menu

// "增强功能" › "重新应用上次的修改": after a reload or a new host, the changes of the game
// that ended are made again in one step, each the way the menu (or its panel) makes it, in
// the order they were made. Nothing runs without the player choosing it: the new page may
// not hold the data yet, and a pattern found too early changes the wrong thing.
namespace reapply {

inline constexpr std::string_view kNothingToBringBackText = "没有可重新应用的修改";
inline constexpr std::string_view kReapplyingText = "正在重新应用上次的修改……";
inline constexpr std::string_view kBusyText = "正在重新应用上次的修改，请等待完成";
inline constexpr std::string_view kInterruptedText = "重新应用上次的修改未完成[游戏已重新载入，请再选一次]";

// The line said below the end's text when a game ends with changes to offer.
std::string OfferText(std::size_t count);
// What one choice of the command did: how many came back, how many found nothing, and
// what cannot come back (empty: nothing to name).
std::string OutcomeText(std::size_t cameBack, std::size_t foundNothing, const std::vector<std::string>& cannot);

// Listens to the changes of every game (the runner's context is given this as its
// ChangeListener), keeps the command greyed while nothing is offered, and runs it. Window
// thread only.
class Reapply final : public catalogue::ChangeListener {
 public:
  // Registers the command in `commands`; the context, the registry and the menu must outlive
  // this object.
  Reapply(const catalogue::RunnerContext& context, menu::CommandRegistry& commands, menu::MenuBinding& menu);

  void Changed(catalogue::ChangeNote note) override;
  void Undone(const engine::Game& game, std::string_view restoreCaption, std::int64_t restoreCode) override;
  void Withdrawn(const engine::Game& game, const common::CommandKey& key) override;
  void CannotComeBack(const engine::Game& game, std::string name) override;
  // Of the game ending now (its stop steps run): a holder of addresses outside the runner.
  void CannotComeBackOfEndingGame(std::string name);

  // The current game has ended (its stop steps have run): what it changed is offered. Gives
  // the line to say below the end's text when that game changed something, else nothing.
  std::string GameEnded();

  // The command: every offered change that has not come back, in order, each with its own
  // outcome, then one text of them all.
  void Run();

  const ChangeMemory& memory() const { return memory_; }

 private:
  // The command is choosable while something is offered and no run is going on.
  void Refresh();

  const catalogue::RunnerContext& context_;
  menu::CommandRegistry& commands_;
  menu::MenuBinding& menu_;
  ChangeMemory memory_;
  bool running_ = false;
  bool enabled_ = false;
};

}  // namespace reapply
