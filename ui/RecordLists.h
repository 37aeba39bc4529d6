#pragma once
#include <string>
#include <string_view>
#include <vector>

// The hidden list boxes of 窗口_主 that record hit addresses, by their hidden group box.
namespace ui {

struct RecordGroup {
  std::string_view box;  // group box name; empty: the lists sit on the window itself
  std::string_view caption;
  std::vector<std::string_view> lists;
};

const std::vector<RecordGroup>& RecordGroups();
// All 118 list names, group by group.
std::vector<std::string> RecordListNames();
bool IsRecordList(const std::string& control);

}  // namespace ui
