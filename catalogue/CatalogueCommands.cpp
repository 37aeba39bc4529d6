/*
 * Connects menu commands and window actions to the code that carries them out. Registration looks
 * up each command's entry once and stores a callback; when the command is chosen, the entry's
 * behaviour selects a guided flow, a record routine or the ordinary patch run. The callbacks share
 * one context and one catalogue through pointers.
 */
#include "catalogue/CatalogueCommands.h"

#include <string_view>

#include "catalogue/CharacterRecordEntries.h"
#include "catalogue/Restore.h"
#include "menu/CommandRegistry.h"
#include "menu/MenuTree.h"
#include "ui/Event.h"

namespace catalogue {

namespace {

// A command that first runs another entry whole (its done text shows on the way) and then
// shows its own done text, timed from the start of both.
struct RunsFirst {
  std::string_view command;
  std::string_view first;
};
constexpr RunsFirst kRunsFirst[] = {
    {"副本爆率 > 一键智能爆率 > 一键智能爆率100%[天庭]", "副本爆率 > 一键智能爆率 > 一键智能爆率100%[全部]"},
};

// Compares the whole path. The result is null both when no row names the command and when the
// row's first entry is not in the catalogue; the caller then runs the entry by itself.
const PatchEntry* RunsFirstEntry(const Catalogue& catalogue, const PatchEntry& entry) {
  for (const RunsFirst& row : kRunsFirst) {
    if (entry.key.path == row.command) return catalogue.Find(common::CommandKey{std::string(row.first)});
  }
  return nullptr;
}

}  // namespace

void RunCatalogueEntry(const RunnerContext& context, const Catalogue& catalogue, const PatchEntry& entry) {
  switch (entry.behaviour) {
    case PatchBehaviour::Guided:
      // A guided entry whose path has no flow in the context does nothing.
      if (auto flow = context.guidedFlows.find(entry.key.path); flow != context.guidedFlows.end()) flow->second(entry);
      return;
    case PatchBehaviour::Record:
      RunRecordEntry(context, entry);
      return;
    case PatchBehaviour::Plain:
      break;
  }
  // Here the other entry's steps are run and this entry gives only its done text.
  if (const PatchEntry* first = RunsFirstEntry(catalogue, entry)) {
    const std::uint64_t start = context.Now();
    RunPatch(context, *first);
    ShowDoneWithSeconds(context, entry.doneText, start);
    return;
  }
  RunPatch(context, entry);
}

void RegisterCatalogueCommands(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers,
                               const RunnerContext& context, const Catalogue& catalogue) {
  // The lambdas copy these pointers; capturing the reference parameters by reference would tie
  // them to this call.
  const RunnerContext* c = &context;
  const Catalogue* entries = &catalogue;
  for (const menu::MenuCommand& command : menu::CatalogueCommands()) {
    const PatchEntry* entry = catalogue.Find(command.key);
    if (entry == nullptr) continue;
    commands.Register(command.key, [c, entries, entry] { RunCatalogueEntry(*c, *entries, *entry); });
  }
  commands.Register(menu::CommandId::RestoreAll, [c] { RestoreAll(*c); });
  handlers.Register(ui::Action::RestoreSelected, [c](ui::EventArgs& args) { RestoreSelected(*c, args.item); });
  RegisterCharacterRecordHandlers(handlers, context);
}

}  // namespace catalogue
