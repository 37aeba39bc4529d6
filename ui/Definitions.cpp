/*
 * Looks up windows, controls and event bindings in the static definition tables. Names must match
 * exactly, first the window's and then the control's within it. A miss comes back as a null
 * pointer or Action::None rather than an error, so the lookups chain.
 */
#include "ui/Definitions.h"

namespace ui {

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::EditBox: return "edit";
    case Kind::GroupBox: return "group";
    case Kind::Label: return "label";
    case Kind::TransparentLabel: return "transparent-label";
    case Kind::Button: return "button";
    case Kind::CheckBox: return "check";
    case Kind::RadioButton: return "radio";
    case Kind::ComboBox: return "combo";
    case Kind::ListBox: return "list";
    case Kind::ProgressBar: return "progress";
    case Kind::Hyperlink: return "hyperlink";
    case Kind::Timer: return "timer";
    case Kind::HtmlView: return "html";
    case Kind::ReportList: return "report";
    case Kind::RichText: return "rich-text";
  }
  // Reached only for a value outside the enumeration.
  return "?";
}

const ControlDef* WindowDef::Find(std::string_view control) const {
  for (const ControlDef& c : controls)
    if (c.name == control) return &c;
  return nullptr;
}

const std::vector<const WindowDef*>& AllWindows() {
  // Built on the first call and kept from then on. It holds only addresses, so the per-window
  // functions must return references to objects that stay alive.
  static const std::vector<const WindowDef*> all = {
      &StartWindowDef(),      &MainWindowDef(),    &ConverterWindowDef(),      &CodeLookupWindowDef(),
      &CalculatorWindowDef(), &ScannerWindowDef(), &MemoryBrowserWindowDef(), &EditDialogWindowDef(),
  };
  return all;
}

const WindowDef* FindWindowDef(std::string_view window) {
  for (const WindowDef* w : AllWindows())
    if (w->name == window) return w;
  return nullptr;
}

const ControlDef* FindControlDef(std::string_view window, std::string_view control) {
  const WindowDef* w = FindWindowDef(window);
  return w ? w->Find(control) : nullptr;
}

Action BoundAction(std::string_view window, std::string_view control, Event event) {
  const WindowDef* w = FindWindowDef(window);
  if (!w) return Action::None;
  const std::vector<Binding>* bindings = &w->bindings;
  // An unknown control gives None; it does not fall back to the window's own bindings.
  if (!control.empty()) {
    const ControlDef* c = w->Find(control);
    if (!c) return Action::None;
    bindings = &c->bindings;
  }
  // The first binding for the event wins; a second one for the same event is never reached.
  for (const Binding& b : *bindings)
    if (b.event == event) return b.action;
  return Action::None;
}

}  // namespace ui
