/*
 * Turns the catalogue into a text table and checks it against the menu. Each row is put together
 * from plain field texts first and escaped last, so that the only raw tabs and line ends in the
 * table are its separators. The comparison works in both directions: commands are looked up in the
 * catalogue, then entries in the set of commands that should have one.
 */
#include "catalogue/CatalogueExport.h"

#include <set>

namespace catalogue {

namespace {

// Works byte by byte, which leaves UTF-8 intact: the bytes of a multi-byte character are all above
// 0x7F and cannot match a control character.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

std::string_view AnswerText(ConfirmQuestion::GoOnWhen when) {
  switch (when) {
    case ConfirmQuestion::GoOnWhen::Yes: return "是";
    case ConfirmQuestion::GoOnWhen::No: return "否";
    case ConfirmQuestion::GoOnWhen::Ok: return "确定";
  }
  return "";
}

std::string_view BehaviourText(PatchBehaviour behaviour) {
  switch (behaviour) {
    case PatchBehaviour::Plain: return "";
    case PatchBehaviour::Guided: return "guided";
    case PatchBehaviour::Record: return "record";
  }
  return "";
}

// A HexBytes step with search "01" and replace "02" becomes "HexBytes|01|02|". The last bar is
// written even without a record list, so each step has the same four parts.
std::string StepsText(const std::vector<PatchStep>& steps) {
  std::string out;
  for (const PatchStep& step : steps) {
    if (!out.empty()) out += " ;; ";
    out += PatchKindName(step.kind);
    out += '|';
    out += step.search;
    out += '|';
    out += step.replace;
    out += '|';
    if (step.kind == PatchKind::RecordedText) out += step.recordList;
  }
  return out;
}

}  // namespace

std::string_view PatchKindName(PatchKind kind) {
  switch (kind) {
    case PatchKind::RecordedText: return "RecordedText";
    case PatchKind::PlainText: return "PlainText";
    case PatchKind::HexBytes: return "HexBytes";
    case PatchKind::DoubleNumber: return "DoubleNumber";
    case PatchKind::Int32Number: return "Int32Number";
  }
  return "";
}

std::string ExportRow(const PatchEntry& e) {
  std::string confirm;
  // Holds the question and the answer that lets the patch go on, as "text|是"; an entry without a
  // question leaves the column empty.
  if (e.confirmText) {
    confirm = e.confirmText->text;
    confirm += '|';
    confirm += AnswerText(e.confirmText->goOnWhen);
  }
  // The order must match the column names in kExportHeader; a field added here needs its name at
  // the same place there.
  const std::string fields[] = {
      e.key.path,
      e.family,
      StepsText(e.steps),
      e.restoreCaption.value_or(""),
      e.restoreCode ? std::to_string(*e.restoreCode) : "",
      e.showElapsed ? "yes" : "no",
      e.doneText,
      confirm,
      std::string(BehaviourText(e.behaviour)),
  };
  std::string row;
  for (const std::string& field : fields) {
    // Comparing addresses finds the first field even when several fields hold equal text. It needs
    // the loop variable to be a reference.
    if (&field != &fields[0]) row += '\t';
    row += Escaped(field);
  }
  return row;
}

std::string ExportTable(const Catalogue& catalogue, bool withHeader) {
  std::string out;
  if (withHeader) {
    out += kExportHeader;
    out += '\n';
  }
  for (const PatchEntry& entry : catalogue.Entries()) {
    out += ExportRow(entry);
    out += '\n';
  }
  return out;
}

MenuMismatch CompareWithMenu(const Catalogue& catalogue,
                             std::span<const menu::MenuCommand> commands) {
  MenuMismatch result;
  std::set<common::CommandKey> catalogueCommands;
  for (const menu::MenuCommand& command : commands) {
    // Marked and hidden commands stay out of the set, so an entry that belongs to one is reported
    // below as having no command.
    if (command.mark != 0 || command.hidden) continue;
    catalogueCommands.insert(command.key);
    if (!catalogue.Find(command.key)) result.commandsWithoutEntry.push_back(command.key);
  }
  for (const PatchEntry& entry : catalogue.Entries()) {
    if (!catalogueCommands.contains(entry.key)) result.entriesWithoutCommand.push_back(entry.key);
  }
  result.duplicateEntries = catalogue.DuplicateKeys();
  return result;
}

}  // namespace catalogue
