#include "catalogue/Runner.h"

#include <chrono>

#include "catalogue/UiRecordList.h"
#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"
#include "engine/Text.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"

namespace catalogue {

engine::Game RunnerContext::Game() const { return pinnedGame ? *pinnedGame : engine::CurrentGame(game); }

engine::GameMemory RunnerContext::Target() const { return engine::GameMemory(memory, Game(), game); }

RunnerContext::GamePin::GamePin(const RunnerContext& context) : context_(context), before_(context.pinnedGame) {
  context.pinnedGame = engine::CurrentGame(context.game);
}

RunnerContext::GamePin::~GamePin() { context_.pinnedGame = before_; }

std::uint64_t RunnerContext::Now() const { return ticks ? ticks() : common::MonotonicTicks(); }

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

void ShowDoneWithSeconds(const RunnerContext& context, std::string_view doneText, std::uint64_t startMs) {
  ShowStatus(context.ui, std::string(doneText) + ElapsedText(startMs, context.Now()) + std::string(kSecondsUnit));
}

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

bool TargetAvailable(const RunnerContext& context) {
  engine::GameMemory target = context.Target();
  if (!target.game()) return false;
  const engine::ScopedProcessHandle process(target, target.game().process);
  return static_cast<bool>(process);
}

void ShowFailure(const RunnerContext& context, std::string_view text) {
  ui::ShowStatusFailure(context.ui, text, [&context](int milliseconds) { context.Wait(milliseconds); });
}

bool RequireTarget(const RunnerContext& context, std::string_view failureText) {
  if (TargetAvailable(context)) return true;
  ShowFailure(context, failureText);
  return false;
}

namespace {

bool Replace(const RunnerContext& context, const engine::ByteString& search, const engine::ByteString& replace,
             engine::RecordList* record = nullptr) {
  engine::GameMemory target = context.Target();
  const bool done = engine::ReplaceAll(target, target.game().process, search, replace, record, context.PassYield(),
                                       &context.lastPassStop);
  // The page was reloaded while the pass let messages through: what it found is gone.
  if (done && !target.Current()) {
    context.lastPassStop = engine::PassStop::NoTarget;
    return false;
  }
  return done;
}

}  // namespace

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

void RunPatch(const RunnerContext& context, const PatchEntry& entry) {
  if (entry.confirmText && !AskToGoOn(context.ui, *entry.confirmText)) return;
  const RunnerContext::GamePin pin = context.PinGame();
  if (!entry.steps.empty() && !RequireTarget(context)) return;
  // Local to this run: a run started from inside one of our passes keeps its own.
  const std::uint64_t start = entry.showElapsed ? context.Now() : 0;
  ShowStatus(context.ui, entry.runningText);
  for (const PatchStep& step : entry.steps) {
    // The host went away during the run, or a pass found far too much to be what the entry
    // means: no success, and no item that would restore nothing.
    if (!RunStep(context, step)) {
      ShowFailure(context, context.lastPassStop == engine::PassStop::TooManyHits ? kTooManyHitsText : kPatchFailedText);
      return;
    }
    if (step.trimWorkingSetAfter && context.trimWorkingSet) context.trimWorkingSet();
  }
  if (entry.pauseMs > 0) context.Wait(entry.pauseMs);
  // A caption without a code must not restore as code 0 (the shop's three lists).
  if (entry.restoreCaption) AddRestoreItem(context.ui, *entry.restoreCaption, entry.restoreCode.value_or(-1));
  if (entry.showElapsed) {
    ShowDoneWithSeconds(context, entry.doneText, start);
  } else {
    ShowStatus(context.ui, entry.doneText);
  }
}

}  // namespace catalogue
