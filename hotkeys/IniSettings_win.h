#pragma once
#include <functional>
#include <string>
#include <vector>

#include "hotkeys/HotKeys.h"

namespace hotkeys {

// The bindings in a small INI file of this user, read and written with the system's own
// profile functions. A save writes a new file beside the old one and then puts it in the
// old one's place, so a reader sees one whole file or the other; a file that cannot be read
// or makes no sense is kept under another name and the run starts without bindings.
class IniSettings final : public SettingsStore {
 public:
  static constexpr wchar_t kFileName[] = L"hotkeys.ini";
  static constexpr wchar_t kDamagedName[] = L"hotkeys.damaged.ini";

  // `folder` holds the file; it is made at the first save.
  explicit IniSettings(std::wstring folder);
  // The user's application data folder, in a folder named after the program (empty when
  // the system names none).
  static std::wstring ProgramFolder();

  StoredBindings Load() override;
  bool Save(const std::vector<Binding>& bindings) override;

  std::wstring path() const { return folder_ + L"\\" + kFileName; }
  // Tests: runs once between the first and the second read of the file (another run
  // replacing it meanwhile).
  std::function<void()> betweenReads;

 private:
  // The file read once, whole; nothing when it changed under the reading.
  std::optional<StoredBindings> ReadOnce();

  std::wstring folder_;
  // A damaged file that could not be kept aside is not written over: nothing is saved.
  bool keepUnkept_ = false;
};

}  // namespace hotkeys
