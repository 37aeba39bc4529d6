#pragma once
#include <functional>
#include <string>
#include <vector>

#include "hotkeys/HotKeys.h"

namespace hotkeys {

// The bindings in a small INI file of this user, written with the system's profile functions
// (UTF-16) and read whole through one handle (in any encoding a text editor may save it back
// in). A save writes a new file beside the old one and then puts it in the old one's place, so
// a reader sees one whole file or the other. A file another program holds for a moment is
// waited for briefly, then called in use, never damaged; a file that makes no sense is kept
// under a name of its own (hotkeys.damaged.ini, then hotkeys.damaged.2.ini, ...) and the run
// starts without bindings.
class IniSettings final : public SettingsStore {
 public:
  static constexpr wchar_t kFileName[] = L"hotkeys.ini";
  static constexpr wchar_t kDamagedName[] = L"hotkeys.damaged";
  static constexpr wchar_t kExtension[] = L".ini";
  // A file in use is tried this many times, waiting in between.
  static constexpr int kTries = 10;
  static constexpr unsigned kRetryWaitMs = 50;

  // `folder` holds the file; it is made at the first save. Empty: there is no folder to keep
  // the bindings in (nothing is read, every save says so).
  explicit IniSettings(std::wstring folder);
  // The user's application data folder, in a folder named after the program (empty when
  // the system names none).
  static std::wstring ProgramFolder();

  StoredBindings Load(bool patient = true) override;
  SaveResult Save(const std::vector<Binding>& bindings) override;

  std::wstring path() const { return folder_.empty() ? std::wstring() : folder_ + L"\\" + kFileName; }
  // The name the n-th damaged file is kept under (1: hotkeys.damaged.ini).
  static std::wstring DamagedName(int n);

  // Tests: runs once after the file is opened, before its bytes are read (another run
  // replacing it meanwhile).
  std::function<void()> betweenReads;
  // Runs before each new try at a file in use, in place of the wait (tests release the file).
  std::function<void()> beforeRetry;

 private:
  struct Attempt;
  Attempt ReadOnce();
  // Moves or copies the damaged file to the first free damaged name; false when it could not.
  bool KeepAside(std::string& keptAs);
  void WaitBeforeRetry();

  std::wstring folder_;
  // A damaged file that could not be kept aside yet is not written over.
  bool keepUnkept_ = false;
};

}  // namespace hotkeys
