/*
 * Carries out a catalogue entry against the game's memory and reports the outcome in the status
 * line. RunPatch drives it: it asks the entry's question, pins the game, checks that its process
 * opens, has RunSteps turn the steps into passes for one walk, then adds the restore item, notes
 * the change and shows the done text. RunStep and the Replace functions run a single step as a
 * pass of its own, as the pet level restore does. Both ways leave the stop reason in the context's
 * lastPassStop, from which the failure texts are chosen, so it must be read before another pass
 * overwrites it.
 */
#include "catalogue/Runner.h"

#include <chrono>
#include <utility>

#include "catalogue/UiRecordList.h"
#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"
#include "engine/Text.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"

namespace catalogue {

// A pin wins even when it holds no game, so a game that turns up halfway through a pinned run is
// not picked up by it.
engine::Game RunnerContext::Game() const { return pinnedGame ? *pinnedGame : engine::CurrentGame(game); }

// Built afresh on each call from the pinned game plus the live source, which is what lets
// Current() notice that the pinned game has been replaced.
engine::GameMemory RunnerContext::Target() const { return engine::GameMemory(memory, Game(), game); }

// Keeps the earlier pin, so that pins nest: a run started while messages are pumped inside another
// one pins its own game and hands the outer pin back when it ends.
RunnerContext::GamePin::GamePin(const RunnerContext& context) : context_(context), before_(context.pinnedGame) {
  context.pinnedGame = engine::CurrentGame(context.game);
}

RunnerContext::GamePin::~GamePin() { context_.pinnedGame = before_; }

// Swaps in another way to repeat the change, which NoteEntryChanged copies into its note, and
// keeps the previous one for the destructor. Scopes must therefore end in reverse order of their
// start.
RunnerContext::AgainAs::AgainAs(const RunnerContext& context, std::function<void()> again)
    : context_(context), before_(std::exchange(context.againOverride, std::move(again))) {}

RunnerContext::AgainAs::~AgainAs() { context_.againOverride = std::move(before_); }

// Fills in the game when the caller left it open; inside a run that is the pinned game, so the
// change is booked to the game it was written into.
void NoteChange(const RunnerContext& context, ChangeNote note) {
  if (!context.changes) return;
  if (!note.game) note.game = context.Game();
  context.changes->Changed(std::move(note));
}

// The caption and code must equal those RunPatch gives AddRestoreItem, including -1 for a missing
// code, because RestoreSelected reports an undone change by the pair it reads from the list item.
void NoteEntryChanged(const RunnerContext& context, const PatchEntry& entry) {
  if (!context.changes) return;
  ChangeNote note;
  note.key = entry.key;
  if (entry.restoreCaption) {
    note.restoreCaption = entry.restoreCaption;
    note.restoreCode = entry.restoreCode.value_or(-1);
  }
  note.again = context.againOverride;
  NoteChange(context, std::move(note));
}

void NoteWithdrawn(const RunnerContext& context, const common::CommandKey& key) {
  if (context.changes) context.changes->Withdrawn(context.Game(), key);
}

// Takes the game from the caller instead of the context; an empty game is dropped, as there is
// nothing to book the name to.
void NoteCannotComeBack(const RunnerContext& context, const engine::Game& game, std::string name) {
  if (context.changes && game) context.changes->CannotComeBack(game, std::move(name));
}

std::uint64_t RunnerContext::Now() const { return ticks ? ticks() : common::MonotonicTicks(); }

// The fallback captures the window object and not the context, so the returned function depends on
// the ui alone staying alive.
engine::YieldFn RunnerContext::PassYield() const {
  if (yield) return yield;
  ui::Ui* windows = &ui;
  return [windows] { windows->PumpMessages(); };
}

void RunnerContext::Wait(int milliseconds) const {
  if (wait) {
    wait(milliseconds);
  } else {
    ui.WaitPumping(milliseconds);
  }
}

// startMs must come from the same context's Now(), since a replaced tick source need not share its
// zero with the monotonic clock.
void ShowDoneWithSeconds(const RunnerContext& context, std::string_view doneText, std::uint64_t startMs) {
  ShowStatus(context.ui, std::string(doneText) + ElapsedText(startMs, context.Now()) + std::string(kSecondsUnit));
}

// The wanted answer may be No: for "你的幸运是否达到了20？" with GoOnWhen::No, the answer Yes returns false
// and the run is dropped.
bool AskToGoOn(ui::Ui& ui, const ConfirmQuestion& question) {
  using GoOn = ConfirmQuestion::GoOnWhen;
  const ui::Buttons buttons = question.goOnWhen == GoOn::Ok ? ui::Buttons::OkCancel : ui::Buttons::YesNo;
  const ui::Answer answer = ui.ShowMessage(question.text, ui::kDefaultBoxTitle, buttons);
  switch (question.goOnWhen) {
    case GoOn::Yes:
      return answer == ui::Answer::Yes;
    case GoOn::No:
      return answer == ui::Answer::No;
    case GoOn::Ok:
      return answer == ui::Answer::Ok;
  }
  return false;
}

// The handle opened here is just a probe and goes at the end of the check; the passes are given
// the process and not this handle.
bool TargetAvailable(const RunnerContext& context) {
  engine::GameMemory target = context.Target();
  if (!target.game()) return false;
  const engine::ScopedProcessHandle process(target, target.game().process);
  return static_cast<bool>(process);
}

void ShowFailure(const RunnerContext& context, std::string_view text) {
  ui::ShowStatusFailure(context.ui, text, [&context](int milliseconds) { context.Wait(milliseconds); });
}

// Reports the failure itself, so a caller that gets false has only to return.
bool RequireTarget(const RunnerContext& context, std::string_view failureText) {
  if (TargetAvailable(context)) return true;
  ShowFailure(context, failureText);
  return false;
}

// Looks at the live game, not the pinned one: if some game is there now, the pinned one was
// reloaded, otherwise it is gone.
std::string_view GameEndedReason(const RunnerContext& context) {
  return engine::CurrentGame(context.game) ? kGameReloadedReason : kNoTargetReason;
}

// The order matters. Too many hits is told first, whatever became of the game; then a pinned game
// that is no longer current is told as reloaded or gone; only with the game still in place does it
// come down to nothing having been changed.
std::string_view NothingDoneReason(const RunnerContext& context, engine::PassStop stop) {
  if (stop == engine::PassStop::TooManyHits) return kTooManyHitsReason;
  const bool current = context.Target().Current();
  if (context.Game() && !current) return GameEndedReason(context);
  if (stop == engine::PassStop::NoTarget || !current) return kNoTargetReason;
  return kNothingChangedReason;
}

std::string NothingDoneText(const RunnerContext& context, engine::PassStop stop) {
  return "修改失败" + std::string(NothingDoneReason(context, stop));
}

namespace {

// True means that the pass ran through, not that it wrote anything; a caller that cares reads
// lastPassWritten, as the pet level restore does. Without a record list the hits are not kept for
// a restore.
bool Replace(const RunnerContext& context, const engine::ByteString& search, const engine::ByteString& replace,
             engine::RecordList* record = nullptr) {
  engine::GameMemory target = context.Target();
  const bool done = engine::ReplaceAll(target, target.game().process, search, replace, record, context.PassYield(),
                                       &context.lastPassStop, &context.lastPassWritten);
  // The page was reloaded while the pass let messages through: what it found is gone.
  if (done && !target.Current()) {
    context.lastPassStop = engine::PassStop::NoTarget;
    return false;
  }
  return done;
}

}  // namespace

// The converted replacement serves both the write and the ledger, so a later restore compares
// memory with exactly the bytes written here. The context must have a ledger.
bool ReplaceRecordedText(const RunnerContext& context, std::string_view search, std::string_view replace,
                         std::string_view recordList) {
  engine::ByteString written = engine::GbkText(replace);
  UiRecordList record(context.ui, recordList, context.memory.AddressBits(), *context.ledger, written);
  return Replace(context, engine::GbkText(search), written, &record);
}

bool ReplacePlainText(const RunnerContext& context, std::string_view search, std::string_view replace) {
  return Replace(context, engine::GbkText(search), engine::GbkText(replace));
}

bool ReplaceHexBytes(const RunnerContext& context, std::string_view search, std::string_view replace) {
  return Replace(context, engine::HexByteText(search), engine::HexByteText(replace));
}

bool ReplaceDoubleNumber(const RunnerContext& context, std::string_view search, std::string_view replace) {
  return Replace(context, engine::DecimalDouble(search), engine::DecimalDouble(replace));
}

bool ReplaceInt32Number(const RunnerContext& context, std::string_view search, std::string_view replace) {
  return Replace(context, engine::Int32(search), engine::Int32(replace));
}

bool RunStep(const RunnerContext& context, const PatchStep& step) {
  switch (step.kind) {
    case PatchKind::RecordedText:
      return ReplaceRecordedText(context, step.search, step.replace, step.recordList);
    case PatchKind::PlainText:
      return ReplacePlainText(context, step.search, step.replace);
    case PatchKind::HexBytes:
      return ReplaceHexBytes(context, step.search, step.replace);
    case PatchKind::DoubleNumber:
      return ReplaceDoubleNumber(context, step.search, step.replace);
    case PatchKind::Int32Number:
      return ReplaceInt32Number(context, step.search, step.replace);
  }
  return false;
}

namespace {

// Converts the texts just as the single-step functions do, so the two switches must stay in
// agreement. The record callback refers to the context and the step, which must outlive the pass,
// but owns a copy of the replacement because the local pass is gone by then.
engine::ReplaceStep PassOf(const RunnerContext& context, const PatchStep& step) {
  engine::ReplaceStep pass;
  switch (step.kind) {
    case PatchKind::RecordedText:
    case PatchKind::PlainText:
      pass.pattern = engine::GbkText(step.search);
      pass.replacement = engine::GbkText(step.replace);
      break;
    case PatchKind::HexBytes:
      pass.pattern = engine::HexByteText(step.search);
      pass.replacement = engine::HexByteText(step.replace);
      break;
    case PatchKind::DoubleNumber:
      pass.pattern = engine::DecimalDouble(step.search);
      pass.replacement = engine::DecimalDouble(step.replace);
      break;
    case PatchKind::Int32Number:
      pass.pattern = engine::Int32(step.search);
      pass.replacement = engine::Int32(step.replace);
      break;
  }
  if (step.kind == PatchKind::RecordedText) {
    // The list is opened when its step's hits are in, as the step's own pass did: an earlier
    // step may have filled the same list.
    pass.record = [&context, &step, written = pass.replacement](const engine::HitList& hits) {
      UiRecordList record(context.ui, step.recordList, context.memory.AddressBits(), *context.ledger, written);
      for (engine::TargetAddress address : hits) record.Append(address);
    };
  }
  return pass;
}

// The entry's steps in one walk of the game's memory; false as a failed step's wrapper gives.
// `written` counts the writes of all steps that went through.
bool RunSteps(const RunnerContext& context, const std::vector<PatchStep>& steps, std::size_t& written) {
  written = 0;
  // An entry without steps counts as done, so the glove row still reaches its pause and done text.
  if (steps.empty()) return true;
  std::vector<engine::ReplaceStep> passes;
  passes.reserve(steps.size());
  // The order is kept: a three-level skill goes from ~1 to ~2 and then from ~2 to ~3, and the
  // callback below finds a pass's step by the same index.
  for (const PatchStep& step : steps) passes.push_back(PassOf(context, step));
  engine::GameMemory target = context.Target();
  bool trim = false;
  bool gameEnded = false;
  const std::size_t done = engine::ReplaceSteps(target, target.game().process, passes, context.PassYield(),
                                                &context.lastPassStop, [&](std::size_t step, std::size_t count) {
                                                  // The count goes to the caller's variable;
                                                  // lastPassWritten is not updated by this walk.
                                                  written += count;
                                                  trim = trim || steps[step].trimWorkingSetAfter;
                                                  gameEnded = !target.Current();
                                                  // False ends the walk, so no further step runs
                                                  // against a game that has been replaced.
                                                  return !gameEnded;
                                                });
  // The walk's buffers are gone by now: one trim after it is all that frees anything.
  if (trim && context.trimWorkingSet) context.trimWorkingSet();
  // The page was reloaded while the walk let messages through: what it found is gone.
  if (gameEnded) context.lastPassStop = engine::PassStop::NoTarget;
  // Both tests are needed: a reload noticed after the last step leaves the count complete although
  // the changes are lost.
  return !gameEnded && done == steps.size();
}

}  // namespace

// The question comes before the pin, so the run takes the game present once the player has
// answered, and the seconds leave out the time spent on the answer.
void RunPatch(const RunnerContext& context, const PatchEntry& entry) {
  if (entry.confirmText && !AskToGoOn(context.ui, *entry.confirmText)) return;
  const RunnerContext::GamePin pin = context.PinGame();
  // An entry without steps touches no memory and so runs without a game.
  if (!entry.steps.empty() && !RequireTarget(context)) return;
  // Local to this run: a run started from inside one of our passes keeps its own.
  const std::uint64_t start = entry.showElapsed ? context.Now() : 0;
  ShowStatus(context.ui, entry.runningText);
  // The host went away during the run, or a pass found far too much to be what the entry
  // means: no success, and no item that would restore nothing.
  std::size_t written = 0;
  if (!RunSteps(context, entry.steps, written)) {
    ShowFailure(context, NothingDoneText(context, context.lastPassStop));
    return;
  }
  // Nothing of the game was changed: the player must not go looking for what is not there.
  if (!entry.steps.empty() && written == 0) {
    ShowFailure(context, NothingDoneText(context));
    return;
  }
  // The wait comes before the restore item and the note, so that a reload during it leaves neither
  // behind. It counts in the seconds: a pause of 2500 ms shows as at least about 2.5 seconds.
  if (entry.pauseMs > 0) {
    context.Wait(entry.pauseMs);
    // A reload during the pause took the changes with it.
    if (!entry.steps.empty() && !context.Target().Current()) {
      ShowFailure(context, NothingDoneText(context, engine::PassStop::NoTarget));
      return;
    }
  }
  // A caption without a code must not restore as code 0 (the shop's three lists).
  if (entry.restoreCaption) AddRestoreItem(context.ui, *entry.restoreCaption, entry.restoreCode.value_or(-1));
  // With no steps nothing was written, so there is no change to note.
  if (!entry.steps.empty()) NoteEntryChanged(context, entry);
  if (entry.showElapsed) {
    ShowDoneWithSeconds(context, entry.doneText, start);
  } else {
    ShowStatus(context.ui, entry.doneText);
  }
}

}  // namespace catalogue
