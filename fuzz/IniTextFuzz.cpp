// The hot key settings file as a player's editor may leave it: any bytes read as text give
// valid UTF-8 (each code point reads back the same), and the sections and keys of any text
// answer every look-up without reaching outside it.
#include "FuzzCheck.h"
#include "engine/Utf8.h"
#include "hotkeys/IniText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [bytes, name] = SplitAtZero(AsText(data, size));
  const std::string text = hotkeys::IniFileText(bytes);
  std::string again;
  for (char32_t cp : engine::DecodeUtf8(text)) engine::AppendUtf8(again, cp);
  FUZZ_CHECK(again == text);
  const hotkeys::IniText ini(text);
  for (std::string_view section : {std::string_view("hotkeys"), name})
    if (const auto value = ini.Value(section, name.empty() ? std::string_view("count") : name))
      FUZZ_CHECK(value->size() <= text.size());
  return 0;
}
