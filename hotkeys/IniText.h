#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotkeys {

// The UTF-8 text of a settings file's bytes, whichever way it was saved: UTF-16 with its
// byte-order mark (as the helper writes it; little- or big-endian), UTF-8 with or without
// its mark (a text editor saving it back), else code page 936. A unit cut off at the end is
// dropped; malformed sequences read as U+FFFD.
std::string IniFileText(std::string_view bytes);

// The sections and keys of an INI text, read the way the system's profile functions read
// them: "[section]" and "key=value" lines, names without regard to (ASCII) case, blanks
// around names and values dropped, one pair of matching quotes around a value dropped, the
// first of repeated names counting; comments (";") and other lines mean nothing.
class IniText {
 public:
  explicit IniText(std::string_view text);
  // Nothing when the section or the key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  std::vector<Section> sections_;
};

}  // namespace hotkeys
