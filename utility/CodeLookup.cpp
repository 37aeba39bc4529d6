#include "utility/CodeLookup.h"

#include <vector>

#include "ui/Clipboard.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Ui.h"
#include "ui/controls/CodeLookupControls.h"
#include "utility/CodeLookupTexts.h"

namespace utility {
namespace {

constexpr std::string_view kWindow = ui::kCodeLookupWindow;
using ui::code_lookup::编辑框_代码;
using ui::code_lookup::编辑框_搜索;
using ui::code_lookup::组合框_选择;

// The whole list is cut into pieces at this mark before the filter looks at them; the list
// holds none, so the filter sees the list as one piece.
constexpr std::string_view kPieceMark = "|";

std::vector<std::string_view> SplitAt(std::string_view text, std::string_view mark) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) {
      pieces.push_back(text);
      return pieces;
    }
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + mark.size());
  }
}

}  // namespace

std::string CodeGroupText(const CodeGroup& group) {
  std::string text;
  for (std::size_t i = 0; i < group.lines.size(); ++i) {
    if (i > 0) text += kLineBreak;
    text += group.lines[i];
  }
  if (group.endsWithLineBreak) text += kLineBreak;
  return text;
}

const std::string& CodeGroupText(int comboIndex) {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (const CodeGroup& group : CodeGroups()) all.push_back(CodeGroupText(group));
    return all;
  }();
  static const std::string none;
  if (comboIndex < 1 || comboIndex > static_cast<int>(texts.size())) return none;
  return texts[comboIndex - 1];
}

const std::string& CodeReferenceText() {
  static const std::string text = [] {
    std::string all;
    for (const CodeGroup& group : CodeGroups()) {
      for (std::string_view line : group.lines) {
        if (!all.empty()) all += kLineBreak;
        all += line;
      }
    }
    return all;
  }();
  return text;
}

CodeLookup::CodeLookup(ui::Ui& ui) : ui_(ui) {}

// The window's Destroying has normally joined the worker already. A search still running
// may be inside a call on the windows: the join keeps answering it, as StopSearch does.
CodeLookup::~CodeLookup() { StopSearch(); }

void CodeLookup::Filter() {
  // A search still filling the box would mix its lines into what is chosen now.
  StopSearch();
  ui_.SetText(kWindow, 编辑框_代码, "");
  const int index = ui_.Selection(kWindow, 组合框_选择);
  if (index >= 1) {
    ui_.SetText(kWindow, 编辑框_代码, CodeGroupText(index));
    return;
  }
  if (index != 0) return;
  for (std::string_view piece : SplitAt(CodeReferenceText(), kPieceMark)) {
    const std::string wanted = ui_.Text(kWindow, 编辑框_搜索);
    // Case-sensitive; the empty text is found in every piece.
    if (piece.find(wanted) != std::string_view::npos)
      ui_.SetText(kWindow, 编辑框_代码, ui_.Text(kWindow, 编辑框_代码) + std::string(piece));
    ui_.PumpMessages();
  }
}

void CodeLookup::StopSearch() {
  // The worker's calls into the windows are carried out by this (the window) thread, so
  // keep handling them until it has finished; then the join cannot block.
  worker_.StopAndJoin([this] { ui_.WaitPumping(1); });
}

void CodeLookup::StartSearch() {
  StopSearch();
  worker_.Start([this](common::Worker& self) { Search(self); });
}

void CodeLookup::Search(const common::Worker& self) {
  ui_.SetText(kWindow, 编辑框_代码, "");
  const std::vector<std::string_view> lines = SplitAt(CodeReferenceText(), kLineBreak);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (self.StopRequested()) return;
    // Read anew for every line: a change of the search text applies to the lines not yet
    // compared.
    const std::string wanted = ui_.Text(kWindow, 编辑框_搜索);
    if (lines[i].find(wanted) != std::string_view::npos) {
      std::string shown = ui_.Text(kWindow, 编辑框_代码);
      if (!shown.empty()) shown += kLineBreak;
      shown += lines[i];
      ui_.SetText(kWindow, 编辑框_代码, shown);
    }
    // The window thread handles its own messages meanwhile; the worker only scrolls.
    ScrollCodeResultToEnd(ui_);
    if (lineHook_) lineHook_(static_cast<int>(i));
  }
}

void CodeLookup::CopyAll() { ui::CopyToClipboard(ui_, kWindow, ui_.Text(kWindow, 编辑框_代码)); }

void RegisterCodeLookup(ui::HandlerRegistry& handlers, CodeLookup& lookup) {
  handlers.Register(ui::Action::CodeLookupFilter, [&lookup](ui::EventArgs&) { lookup.Filter(); });
  handlers.Register(ui::Action::CodeLookupSearch, [&lookup](ui::EventArgs&) { lookup.StartSearch(); });
  handlers.Register(ui::Action::CodeLookupCopyAll, [&lookup](ui::EventArgs&) { lookup.CopyAll(); });
  handlers.Register(ui::Action::CodeLookupDestroying, [&lookup](ui::EventArgs&) { lookup.StopSearch(); });
}

}  // namespace utility
