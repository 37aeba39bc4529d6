/*
 * Writes the driver's progress as lines on standard output and, at a screenshot, blocks until a
 * line arrives on standard input. The stage set last names both the failure line and the failure's
 * picture, so Stage comes before Fail.
 */
#include "e2e/driver/Report.h"

#include <cstdio>

namespace e2e {

void Report::Line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  // Flushed line by line, because the reader must have the SHOT line before the driver blocks on
  // the answer to it.
  std::fflush(stdout);
}

void Report::Stage(std::string_view name) {
  stage_ = name;
  char at[32];
  std::snprintf(at, sizeof at, " (%.1f s)", (GetTickCount64() - started_) / 1000.0);
  Line("STAGE " + stage_ + at);
}

void Report::Note(std::string_view text) { Line("NOTE " + std::string(text)); }

void Report::Shot(std::string_view name) {
  if (!screenshots_) return;
  if (settle_) settle_();
  char number[8];
  std::snprintf(number, sizeof number, "%02d-", ++shots_);
  Line("SHOT " + shotPrefix_ + number + std::string(name));
  // The script answers once the picture is taken; end of input just means nobody takes any.
  char answer[64];
  if (!std::fgets(answer, sizeof answer, stdin)) screenshots_ = false;
}

bool Report::Fail(std::string_view why) {
  Shot("failed-" + stage_);
  Line("FAIL " + stage_ + ": " + std::string(why));
  return false;
}

void Report::Pass() {
  char at[32];
  std::snprintf(at, sizeof at, " (%.1f s)", (GetTickCount64() - started_) / 1000.0);
  Line(std::string("PASS") + at);
}

}  // namespace e2e
