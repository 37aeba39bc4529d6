#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/win/Owned.h"
#include "e2e/driver/Report.h"

// The road a player walks on the first run, from starting the unpacked helper to closing
// 窗口_主, checked at every step from outside the helper: its windows, its texts and the
// memory of its game host.
namespace e2e {

struct RoadOptions {
  std::wstring helperPath;        // the helper as unpacked from the zip (a Windows path)
  std::wstring helperArguments;   // its command line after the program name
  bool startUpOnly = false;       // walk start-up only, then quit through "退出辅助"
  std::string releaseVersion;     // both programs must carry it in their version information
  bool expectGroupQuestion = false;  // the build has a group link, so start-up asks
  std::optional<std::string> today;  // the counter texts start-up must show
  std::optional<std::string> total;
};

class MainRoad {
 public:
  MainRoad(Report& report, RoadOptions options);
  ~MainRoad();
  MainRoad(const MainRoad&) = delete;
  MainRoad& operator=(const MainRoad&) = delete;

  bool Walk();

 private:
  bool ProgramFiles(const std::wstring& file, std::string_view what);
  bool StartHelper();
  bool StartWindow();
  bool Counters();
  bool HandOver();
  bool Embedding();
  bool PlantCodes();
  bool RunMenuCommand();
  bool CheckPatched();
  bool ShowRestoreList();
  bool Restore();
  bool Restart();
  bool Reacquire();
  bool Close();
  bool Quit();

  bool HelperGone(std::string* why) const;
  void SettleForShot() const;
  std::vector<DWORD> NewHosts() const;
  HWND StatusBox() const;
  HWND RestoreList() const;
  bool PressPanelCycle();
  bool ChooseMenu(const std::vector<std::string>& captions);
  bool CodesRead(std::string_view code, std::string* why) const;
  // Whether the process runs the host file of this run's own folder.
  bool OfThisRunsFile(DWORD process, std::string* why) const;
  // The embedded host window's process once the status box reports the embedding; 0 after
  // `milliseconds` or a failure (with why).
  DWORD AwaitEmbedded(int milliseconds, std::string* why);
  bool DecoyLeftAlone(std::string* why) const;

  Report& report_;
  RoadOptions options_;
  PROCESS_INFORMATION helper_{};  // its handles owned below
  win::Handle helperProcess_;
  std::set<DWORD> hostsBefore_;
  HWND start_ = nullptr;
  HWND main_ = nullptr;
  win::Window decoy_;           // another program's box naming the host, never to be embedded
  std::wstring hostFolder_;     // where start-up's host was started from
  DWORD host_ = 0;
  std::string handOverRace_;  // how the second host's window and 窗口_主 came, in time
  std::string payload_;
  std::vector<std::uint64_t> payloadCopies_;
  std::vector<std::uint64_t> codeAddresses_;
};

}  // namespace e2e
