#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/Worker.h"

namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

// 窗口_代码查询: shows a group of the reference, the whole list filtered by the search
// text, or the lines that contain the search text (found on a worker, line by line), and
// copies what it shows.
namespace utility {

class CodeLookup {
 public:
  explicit CodeLookup(ui::Ui& ui);
  ~CodeLookup();
  CodeLookup(const CodeLookup&) = delete;
  CodeLookup& operator=(const CodeLookup&) = delete;

  // 组合框_选择 changed: a group, the filtered whole list, or nothing. Window thread.
  void Filter();
  // "搜索指定代码": a search already running is stopped first, so one search fills the box.
  void StartSearch();
  // Stops the running search and waits for it, the window thread still handling messages
  // (the worker reaches the windows through it).
  void StopSearch();
  // "复制全部内容".
  void CopyAll();
  bool Searching() const { return worker_.Running(); }
  // Whether the running search has been asked to stop (tests hold the worker until then).
  bool Stopping() const { return worker_.StopRequested(); }

  // Tests: runs on the worker after each line has been compared (0-based line index).
  void SetLineHook(std::function<void(int)> hook) { lineHook_ = std::move(hook); }

 private:
  void Search(const common::Worker& self);

  ui::Ui& ui_;
  std::function<void(int)> lineHook_;
  common::Worker worker_{"code lookup search"};  // last: joined before the rest goes
};

// Scrolls the result box to its end and puts the caret at the character index equal to
// its number of lines, as the search does after each line. Only real windows scroll.
void ScrollCodeResultToEnd(ui::Ui& ui);

// Registers CodeLookupFilter, CodeLookupSearch, CodeLookupCopyAll and CodeLookupDestroying
// (which stops the search with its window). The lookup must outlive the registry's use of it.
void RegisterCodeLookup(ui::HandlerRegistry& handlers, CodeLookup& lookup);

}  // namespace utility
