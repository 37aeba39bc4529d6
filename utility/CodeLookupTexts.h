#pragma once
#include <span>
#include <string>
#include <string_view>

// The item-code reference: 295 lines "name——code" (the separator is two em dashes, GBK
// A1 AA A1 AA), grouped by the length of the code. Texts are UTF-8 here; the lookup window
// shows them as they are.
namespace utility {

struct CodeGroup {
  std::string_view comboItem;  // the item of 组合框_选择 that shows the group
  int codeLength = 0;
  std::span<const std::string_view> lines;
  bool endsWithLineBreak = false;  // CR LF after the last line of the group's text
};

inline constexpr std::string_view kLineBreak = "\r\n";
inline constexpr std::string_view kAllItem = "全部";

// The nine groups in the order of 组合框_选择 (its items 1 to 9).
std::span<const CodeGroup> CodeGroups();

// One group's text: its lines joined by CR LF, with or without a CR LF after the last.
std::string CodeGroupText(const CodeGroup& group);
// The group text for an index of 组合框_选择 (1 to 9); empty for any other index.
const std::string& CodeGroupText(int comboIndex);
// The whole list: all groups' lines in order, joined by CR LF, no CR LF after the last.
const std::string& CodeReferenceText();

}  // namespace utility
