#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/ChangeNotes.h"
#include "catalogue/PatchEntry.h"
#include "catalogue/RecordLedger.h"
#include "common/Clock.h"
#include "engine/Game.h"
#include "engine/Passes.h"
#include "engine/TargetMemory.h"
#include "engine/WalkRegions.h"
#include "ui/StatusBox.h"
namespace ui {
class Ui;
}

namespace catalogue {

// Trims this application's own working set (Windows); elsewhere nothing.
void TrimOwnWorkingSet();

// What the catalogue's handlers work against: the windows, the target's memory and the
// program-wide services. Hooks left empty take the defaults named beside them; tests fill
// them to watch or steer a run.
struct RunnerContext {
  RunnerContext(ui::Ui& windows, engine::TargetMemory& target) : ui(windows), memory(target) {}

  ui::Ui& ui;
  engine::TargetMemory& memory;
  engine::GameSource game;                  // empty: the program's current game
  common::TickSource ticks;                 // empty: MonotonicTicks
  engine::YieldFn yield;                    // empty: ui.PumpMessages(), after every region
  std::function<void(int)> wait;            // empty: ui.WaitPumping(ms)
  std::function<void()> trimWorkingSet;     // empty: nothing
  // Restore code 100 stops the wanted-order lock; empty until the value locks provide it.
  std::function<void()> stopWantedOrderLock;
  // The guided flows by their entry's menu path; a guided entry without one does nothing.
  // Filled at start-up by the modules that carry the flows.
  std::map<std::string, std::function<void(const PatchEntry&)>, std::less<>> guidedFlows;
  // What the recorded passes wrote, for the restore's check before it writes back.
  std::shared_ptr<RecordLedger> ledger = std::make_shared<RecordLedger>();
  // Why the last pass of a wrapper below wrote nothing, and how many of its writes went
  // through (window thread only).
  mutable engine::PassStop lastPassStop = engine::PassStop::None;
  mutable std::size_t lastPassWritten = 0;
  mutable std::optional<engine::Game> pinnedGame;  // window thread only
  // Told of every change made, undone or withdrawn (window thread); none: nobody keeps track.
  ChangeListener* changes = nullptr;
  // Set by a command that runs an entry with the player's own values (a typed number) for as
  // long as it runs: how the change it notes is made again. Window thread only.
  mutable std::function<void()> againOverride;

  // The game the passes work on: the one a running entry started in (see PinGame), else the
  // current one. Target() is its memory: nothing of a game that has ended is read or written.
  engine::Game Game() const;
  engine::GameMemory Target() const;
  // Binds every pass until the returned guard goes to the game current now, so an entry
  // whose run lets window messages through (a reload among them) never spans two games.
  class GamePin {
   public:
    explicit GamePin(const RunnerContext& context);
    ~GamePin();
    GamePin(const GamePin&) = delete;
    GamePin& operator=(const GamePin&) = delete;

   private:
    const RunnerContext& context_;
    std::optional<engine::Game> before_;
  };
  GamePin PinGame() const { return GamePin(*this); }
  // While it lives, a change that RunPatch notes is made again by `again`, not by its menu
  // command.
  class AgainAs {
   public:
    AgainAs(const RunnerContext& context, std::function<void()> again);
    ~AgainAs();
    AgainAs(const AgainAs&) = delete;
    AgainAs& operator=(const AgainAs&) = delete;

   private:
    const RunnerContext& context_;
    std::function<void()> before_;
  };
  std::uint64_t Now() const;
  engine::YieldFn PassYield() const;
  void Wait(int milliseconds) const;
};

using ui::kStatusFailureColour;
using ui::kStatusFailureFlashMs;
using ui::kStatusNormalColour;
using ui::kNoTargetReason;
using ui::kPatchFailedText;
using ui::kTooManyHitsReason;
using ui::kTooManyHitsText;
using ui::kNothingChangedReason;
using ui::kNothingChangedText;
using ui::kGameReloadedReason;
using ui::kGameReloadedText;

// Whether the game host can be opened now.
bool TargetAvailable(const RunnerContext& context);
// Shows a failure in the status box: the text in the failure colour for a moment (the
// message loop keeps running), then the normal colour again.
void ShowFailure(const RunnerContext& context, std::string_view text);
// The check before any work on the game: when the host cannot be opened (no host id, the
// process is gone, access refused) it shows `failureText` as a failure and gives false, so
// the caller reports no success and adds nothing that would restore nothing.
bool RequireTarget(const RunnerContext& context, std::string_view failureText = kPatchFailedText);
// Why a command of the game wrote nothing, in brackets: a search that found far too much,
// the game gone since the command began (another page or host now, or none), no host, or
// nothing found to change.
std::string_view NothingDoneReason(const RunnerContext& context, engine::PassStop stop = engine::PassStop::None);
// Why the game a command holds is no longer the current one: another page or host now, or
// none.
std::string_view GameEndedReason(const RunnerContext& context);
// The same after "修改失败".
std::string NothingDoneText(const RunnerContext& context, engine::PassStop stop = engine::PassStop::None);

using ui::kRestoreList;
using ui::kStatusBox;
inline constexpr std::string_view kRunningText = "正在修改中……";
using ui::kSecondsUnit;

// Runs one catalogue entry on the window thread: question, running text, its steps (in one
// walk of the game's memory, with the outcome of one full pass after another), restore
// item, done text. A host that cannot be opened, before or during the run, a game that
// ended before the run was over (its pause included), or steps that all wrote nothing end
// it with the failure text and no restore item.
void RunPatch(const RunnerContext& context, const PatchEntry& entry);

using ui::AddRestoreItem;
using ui::ElapsedText;
using ui::ShowStatus;
// The done text followed by the seconds since `startMs` and "秒".
void ShowDoneWithSeconds(const RunnerContext& context, std::string_view doneText, std::uint64_t startMs);

// Tell context.changes, when there is one, about the game the context works on now: a change
// made (its menu command key, or `again` to make it again), a change taken back, something
// no command can bring back.
void NoteChange(const RunnerContext& context, ChangeNote note);
void NoteEntryChanged(const RunnerContext& context, const PatchEntry& entry);
void NoteWithdrawn(const RunnerContext& context, const common::CommandKey& key);
void NoteCannotComeBack(const RunnerContext& context, const engine::Game& game, std::string name);

// Asks the entry's question; true when the answer is the one on which the entry goes on.
bool AskToGoOn(ui::Ui& ui, const ConfirmQuestion& question);

// The catalogue wrappers, one per PatchKind: both texts to bytes, then one ReplaceAll over
// the target; RecordedText appends the hits it wrote to the named hidden list box. False
// when the pass wrote nothing because the target could not be opened, the game ended
// meanwhile or the pattern was found too often (context.lastPassStop says which); true
// otherwise, with context.lastPassWritten the writes that went through (0: nothing found).
bool ReplaceRecordedText(const RunnerContext& context, std::string_view search, std::string_view replace,
                         std::string_view recordList);
bool ReplacePlainText(const RunnerContext& context, std::string_view search, std::string_view replace);
bool ReplaceHexBytes(const RunnerContext& context, std::string_view search, std::string_view replace);
bool ReplaceDoubleNumber(const RunnerContext& context, std::string_view search, std::string_view replace);
bool ReplaceInt32Number(const RunnerContext& context, std::string_view search, std::string_view replace);
// The wrapper of the step's kind.
bool RunStep(const RunnerContext& context, const PatchStep& step);

}  // namespace catalogue
