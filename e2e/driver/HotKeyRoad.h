#pragma once
#include <windows.h>

#include <string>

#include "common/win/Owned.h"
#include "e2e/driver/Report.h"

// A key bound to a command in one run of the helper works in the next: bound through the
// command finder and the window "快捷键设置", the helper closed and started again, the key
// typed as real input while 窗口_主 is in front runs the command, and while another window is
// in front it is that window's. The helper runs with "--show 窗口_主" (no host, no start-up);
// its settings file in the Wine prefix's application data is removed before and after.
namespace e2e {

class HotKeyRoad {
 public:
  HotKeyRoad(Report& report, std::wstring helperPath);
  ~HotKeyRoad();
  HotKeyRoad(const HotKeyRoad&) = delete;
  HotKeyRoad& operator=(const HotKeyRoad&) = delete;

  bool Walk();

 private:
  bool Start(std::string_view stage);
  bool Bind();
  bool Close();
  bool KeyRuns();
  bool KeyElsewhere();
  HWND StatusBox() const;
  void RemoveSettings() const;

  Report& report_;
  std::wstring helperPath_;
  win::Handle process_;
  HWND main_ = nullptr;
};

}  // namespace e2e
