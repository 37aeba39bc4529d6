/*
 * Lets a window table describe each control in one chained expression and supplies the item lists
 * that several combo boxes share. The constructor takes what each row needs, and every modifier
 * changes the row in place and returns it, so modifiers can follow in whatever order.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ui/Definitions.h"

// Terse rows for the window tables: Ctl(name, kind, caption, rect, parent).On(...).Hidden()
namespace ui::windows {

// Adds no fields to ControlDef, so a row stored as a plain ControlDef loses nothing.
struct Ctl : ControlDef {
  Ctl(std::string_view controlName, Kind controlKind, std::string text, Rect r, std::string_view parentName = {}) {
    name = std::string(controlName);
    kind = controlKind;
    caption = std::move(text);
    rect = r;
    parent = std::string(parentName);
  }
  // Appends rather than replaces, so one control can bind several events.
  Ctl& On(Event event, Action action) {
    bindings.push_back({event, action});
    return *this;
  }
  Ctl& Hidden() {
    visible = false;
    return *this;
  }
  Ctl& Disabled() {
    enabled = false;
    return *this;
  }
  Ctl& Checked() {
    checked = true;
    return *this;
  }
  Ctl& MultiLine() {
    multiLine = true;
    return *this;
  }
  Ctl& WithItems(std::vector<std::string> list) {
    items = std::move(list);
    return *this;
  }
  Ctl& WithAddress(std::string url) {
    address = std::move(url);
    return *this;
  }
  Ctl& WithPeriod(int ms) {
    period = ms;
    return *this;
  }
  Ctl& WithColumns(std::vector<Column> list) {
    columns = std::move(list);
    return *this;
  }
  Ctl& VirtualRows() {
    virtualRows = true;
    return *this;
  }
  Ctl& RowCheckBoxes() {
    rowCheckBoxes = true;
    return *this;
  }
  Ctl& WithColour(Colour colour) {
    textColour = colour;
    return *this;
  }
};

// Lines joined with CR LF, as the edit boxes hold them.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  // A flag, not a test for an empty result, so a leading empty line keeps its break: "" and "a"
  // give CR LF and then "a".
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) out += "\r\n";
    out += line;
    first = false;
  }
  return out;
}

inline const std::vector<std::string>& CharacterItems() {
  static const std::vector<std::string> items = {"悟空", "唐僧", "八戒", "沙僧"};
  return items;
}

inline const std::vector<std::string>& ValueTypeItems() {
  static const std::vector<std::string> items = {"文本", "二字节", "四字节", "八字节", "双浮点数", "字节数组"};
  return items;
}

// The scanner's types: the same six and, after them, the Flash player's integer form.
inline const std::vector<std::string>& ScannerValueTypeItems() {
  // Works on a copy, so the shared list keeps its six items. Indexes 0 to 5 mean the same type in
  // both lists, and the added one is 6.
  static const std::vector<std::string> items = [] {
    std::vector<std::string> all = ValueTypeItems();
    all.emplace_back("Flash整数");
    return all;
  }();
  return items;
}

}  // namespace ui::windows
