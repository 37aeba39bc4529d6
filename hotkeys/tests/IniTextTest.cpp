/*
 * Two table-driven tests cover the steps from saved bytes to a setting: IniFileText turns the
 * bytes of a file into UTF-8 text, and IniText looks up values in such text by section and key.
 * Each failure prints the row it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "hotkeys/IniText.h"

namespace hotkeys {
namespace {

// "[热键]\r\nkey=刷新 " in each way a file may have been saved.
TEST(IniFileText, EveryEncodingAFileMayBeSavedInReadsAsTheSameText) {
  const std::string text = "[热键]\r\nkey=刷新 ";
  struct Case {
    std::string_view what;
    std::string bytes;
    std::string expected;
  };
  // The length is explicit because the literals contain zero bytes: 2 for the mark plus 13 units
  // of 2 bytes make 28.
  const std::string le("\xFF\xFE[\0\xED\x70\x2E\x95]\0\r\0\n\0k\0e\0y\0=\0\x37\x52\xB0\x65 \0", 28);
  const std::string be("\xFE\xFF\0[\x70\xED\x95\x2E\0]\0\r\0\n\0k\0e\0y\0=\x52\x37\x65\xB0\0 ", 28);
  // An odd last byte is dropped, while a lone surrogate or malformed byte becomes U+FFFD (EF BF
  // BD). The last row guards against taking a genuine U+FFFD as a sign that the text is not UTF-8.
  const Case cases[] = {
      {"UTF-16, as the helper writes it", le, text},
      {"UTF-16 big-endian", be, text},
      {"UTF-16 cut in the middle of a unit", le + "\x41", text},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, text},
      {"UTF-8 without a mark", text, text},
      {"code page 936", "[\xC8\xC8\xBC\xFC]\r\nkey=\xCB\xA2\xD0\xC2 ", text},
      {"ASCII", "[a]\nb=c", "[a]\nb=c"},
      {"a lone surrogate in UTF-16", std::string("\xFF\xFE\x00\xD8x\0", 6), "\xEF\xBF\xBDx"},
      {"UTF-8 with a malformed byte after its mark", "\xEF\xBB\xBF" "a\xFF", "a\xEF\xBF\xBD"},
      {"the replacement character spelt in UTF-8", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(IniFileText(c.bytes), c.expected) << c.what;
}

TEST(IniText, ValuesAreFoundAsTheProfileFunctionsFindThem) {
  // The first match wins, for repeated keys and repeated sections alike: count is 1, and late is
  // not found in the second [hotkeys]. A line splits at its first equals sign, so keys gives
  // "Ctrl+=".
  const IniText ini(
      "; a comment\r\n"
      "orphan=before any section\r\n"
      "[Hotkeys]\r\n"
      "  Version = 1 \r\n"
      "command=\"刷新游戏 \"\r\n"
      "single='x'\r\n"
      "half=\"x\r\n"
      "empty=\r\n"
      "no equals sign\r\n"
      "count=1\n"
      "count=2\n"
      "[ binding1 ]\n"
      "keys=Ctrl+=\n"
      "[hotkeys]\n"
      "late=ignored\n");
  // The optional separates a key with an empty value ("") from one that is absent (nullopt).
  struct Case {
    std::string_view section, key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"hotkeys", "version", "1"},          {"HOTKEYS", "VERSION", "1"},
      {"hotkeys", "command", "刷新游戏 "},  // quotes keep the blank
      {"hotkeys", "single", "x"},           {"hotkeys", "half", "\"x"},
      {"hotkeys", "empty", ""},             {"hotkeys", "count", "1"},
      {"binding1", "keys", "Ctrl+="},       {"hotkeys", "late", std::nullopt},
      {"hotkeys", "orphan", std::nullopt},  {"missing", "version", std::nullopt},
      {"hotkeys", "no equals sign", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
}

}  // namespace
}  // namespace hotkeys
