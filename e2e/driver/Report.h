#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// What the driver tells the script, one line each on standard output:
//   STAGE <name>        a stage of the road begins
//   NOTE <text>         something seen on the way
//   SHOT <nn-name>      take a screenshot now; the driver waits for one line on its input
//   FAIL <stage>: why   the road stops here
//   PASS                the whole road was walked
namespace e2e {

class Report {
 public:
  Report(bool screenshots, std::string shotPrefix)
      : screenshots_(screenshots), shotPrefix_(std::move(shotPrefix)), started_(GetTickCount64()) {}

  // Run before every screenshot, so the picture shows what the windows hold by then.
  void SetSettle(std::function<void()> settle) { settle_ = std::move(settle); }

  void Stage(std::string_view name);
  void Note(std::string_view text);
  void Shot(std::string_view name);
  // Reports the failure of the current stage (with a screenshot of it); always false.
  bool Fail(std::string_view why);
  void Pass();

  const std::string& stage() const { return stage_; }

 private:
  void Line(std::string_view text);

  bool screenshots_;
  std::string shotPrefix_;
  std::function<void()> settle_;
  ULONGLONG started_;
  std::string stage_;
  int shots_ = 0;
};

}  // namespace e2e
