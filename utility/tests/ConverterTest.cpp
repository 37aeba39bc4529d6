#include <gtest/gtest.h>

#include "ui/Clipboard.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "ui/controls/ConverterControls.h"
#include "utility/Converter.h"

namespace utility {
namespace {

namespace c = ui::converter;
constexpr std::string_view kWindow = ui::kConverterWindow;

TEST(Converter, TextToHexBytesWritesEachGbkByteWithoutLeadingZero) {
  struct Case {
    const char* text;
    const char* hex;
  } cases[] = {
      {"", ""}, {"Ab", "41 62"}, {"汉字", "BA BA D7 D6"}, {"\t", "9"}, {"a\nb", "61 A 62"},
  };
  for (const Case& k : cases) EXPECT_EQ(TextToHexBytes(k.text), k.hex) << k.text;
}

TEST(Converter, HexBytesToTextReadsItemsUpToTheFirstZeroByte) {
  struct Case {
    const char* hex;
    const char* text;
  } cases[] = {
      {"41 62", "Ab"},
      {"41 62 ", "Ab"},        // a trailing blank adds no item
      {"41  62", "A"},         // the empty item is a zero byte, which ends the text
      {" 41", ""},             // an empty first item
      {"ba ba d7 d6", "汉字"},  // lower-case digits
      {"BA BA D7 D6", "汉字"},
      {"141 362", "Ab"},       // only the lowest 8 bits of a long item
      {"4G1 62", "\x04" "b"},  // leading hex digits only: "4G1" is 4
      {"G1 41", ""},           // no leading hex digit: 0
      {"", ""},
  };
  for (const Case& k : cases) EXPECT_EQ(HexBytesToText(k.hex), k.text) << k.hex;
}

TEST(Converter, EachTickFollowsTheSelectedDirection) {
  ui::HandlerRegistry handlers;
  RegisterConverter(handlers);
  ui::HeadlessUi ui(handlers);
  ASSERT_TRUE(ui.OpenWindow(kWindow));

  ui.SetText(kWindow, c::编辑框1, "汉字");
  ASSERT_TRUE(ui.FireTimer(kWindow, c::时钟1));
  EXPECT_EQ(ui.Text(kWindow, c::标签1), "汉字");
  EXPECT_EQ(ui.Text(kWindow, c::标签2), "unicode");
  EXPECT_EQ(ui.Text(kWindow, c::编辑框2), "BA BA D7 D6");

  ui.SetChecked(kWindow, c::单选框1, false);
  ui.SetChecked(kWindow, c::单选框2, true);
  ui.SetText(kWindow, c::编辑框1, "41  62");
  ui.FireTimer(kWindow, c::时钟1);
  EXPECT_EQ(ui.Text(kWindow, c::标签1), "unicode");
  EXPECT_EQ(ui.Text(kWindow, c::标签2), "汉字");
  EXPECT_EQ(ui.Text(kWindow, c::编辑框2), "A");

  ui.Raise(kWindow, c::按钮1, ui::Event::Clicked);
  EXPECT_EQ(ui.Clipboard(), "A");

  // Another program holds the clipboard: the copy says so and changes nothing.
  ui.HoldClipboard(true);
  ui.SetText(kWindow, c::编辑框1, "42");
  ui.FireTimer(kWindow, c::时钟1);
  ui.Raise(kWindow, c::按钮1, ui::Event::Clicked);
  EXPECT_EQ(ui.Clipboard(), "A");
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes().back().text, ui::kClipboardTakenText);
}

}  // namespace
}  // namespace utility
