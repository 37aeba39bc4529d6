#pragma once
#include <windows.h>

#include "common/win/Owned.h"

namespace app {

inline constexpr wchar_t kSingleInstanceName[] = L"Local\\LancheHelper.SingleInstance";

// One helper per session: a second start would terminate the first one's game host. Holds
// a named mutex for the life of the program.
class SingleInstance {
 public:
  explicit SingleInstance(const wchar_t* name = kSingleInstanceName);
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another helper already holds the name.
  bool First() const { return first_; }

 private:
  win::Handle mutex_;
  bool first_ = true;
};

// Brings the window of the helper that runs already to the front; false when none is found.
bool BringOtherHelperToFront();

}  // namespace app
