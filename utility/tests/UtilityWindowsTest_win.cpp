/*
 * Runs the converter and calculator windows end to end on the real Windows desktop, checking what
 * their controls show and what lands on the clipboard. The fixture registers both windows'
 * handlers, and each test then opens one window by name, sends messages to its controls and reads
 * text back from them. The clipboard is state shared with the whole desktop session, so another
 * program using it during a run can change the results.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ui/Definitions.h"
#include "common/win/WideText.h"
#include "ui/SystemClipboard_win.h"
#include "ui/Win32Ui_win.h"
#include "ui/controls/CalculatorControls.h"
#include "ui/controls/ConverterControls.h"
#include "utility/Calculator.h"
#include "utility/Converter.h"

namespace utility {
namespace {

// Both utility windows driven through their real controls: typing is WM_SETTEXT on the edit
// box, clicks are BM_CLICK, the clipboard is read back in both formats.
struct UtilityWindowsTest : ::testing::Test {
  UtilityWindowsTest() {
    RegisterConverter(handlers);
    RegisterCalculator(handlers);
  }
  // This also runs after a failed ASSERT, and it asks for both windows to close although a test
  // opens just one.
  ~UtilityWindowsTest() override {
    ui.CloseWindow(ui::kConverterWindow);
    ui.CloseWindow(ui::kCalculatorWindow);
  }
  HWND Control(std::string_view window, std::string_view control) const { return ui.ControlHwnd(window, control); }
  void Type(std::string_view window, std::string_view control, std::string_view text) {
    // SendMessageW returns after the control has handled the text, so the temporary wide string
    // lives long enough.
    SendMessageW(Control(window, control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(win::Widen(text).c_str()));
  }
  void Click(std::string_view window, std::string_view control) { SendMessageW(Control(window, control), BM_CLICK, 0, 0); }
  std::string TextOf(std::string_view window, std::string_view control) const {
    wchar_t buffer[512];
    const int n = GetWindowTextW(Control(window, control), buffer, 512);
    // A length of 0 means empty text or a failed call, and both read as "". Text beyond 511
    // characters is cut off.
    return win::Narrow(std::wstring_view(buffer, n > 0 ? n : 0));
  }

  ui::HandlerRegistry handlers;
  // Declared after handlers because its constructor takes them by reference; members are destroyed
  // in reverse order, so ui goes first.
  ui::Win32Ui ui{handlers, GetModuleHandleW(nullptr)};
};

// The clipboard's text in one format, up to its terminator.
template <typename Char>
std::basic_string<Char> ClipboardData(UINT format) {
  const ui::OpenClipboardScope clipboard(nullptr);
  if (!clipboard) return {};
  // The handle belongs to the clipboard, so the text is copied out before the lock and then the
  // clipboard are released.
  const ui::GlobalLockScope data(GetClipboardData(format));
  return data.bytes() ? std::basic_string<Char>(static_cast<const Char*>(data.bytes())) : std::basic_string<Char>();
}

std::wstring ClipboardUnicode() { return ClipboardData<wchar_t>(CF_UNICODETEXT); }
std::string ClipboardAnsiBytes() { return ClipboardData<char>(CF_TEXT); }

TEST_F(UtilityWindowsTest, ConverterFollowsTypingInBothDirectionsAndCopies) {
  namespace c = ui::converter;
  constexpr std::string_view w = ui::kConverterWindow;
  ASSERT_TRUE(ui.OpenWindow(w));

  Type(w, c::编辑框1, "汉字");
  // The converted text is checked after messages have been pumped, whereas the calculator test
  // reads its results straight after typing.
  ui.WaitPumping(100);
  EXPECT_EQ(TextOf(w, c::标签1), "汉字");
  EXPECT_EQ(TextOf(w, c::标签2), "unicode");
  EXPECT_EQ(TextOf(w, c::编辑框2), "BA BA D7 D6");

  Click(w, c::按钮1);
  EXPECT_EQ(ClipboardUnicode(), L"BA BA D7 D6");

  Click(w, c::单选框2);
  EXPECT_TRUE(ui.IsChecked(w, c::单选框2));
  EXPECT_FALSE(ui.IsChecked(w, c::单选框1));
  // Lower-case hex must give the same characters as the upper-case bytes produced above.
  Type(w, c::编辑框1, "ba ba d7 d6");
  ui.WaitPumping(100);
  EXPECT_EQ(TextOf(w, c::标签1), "unicode");
  EXPECT_EQ(TextOf(w, c::编辑框2), "汉字");

  // Chinese text reaches programs that read either clipboard format.
  Click(w, c::按钮1);
  EXPECT_EQ(ClipboardUnicode(), L"\u6C49\u5B57");
  // These are the GBK bytes of the two characters, the same four shown as hex earlier.
  EXPECT_EQ(ClipboardAnsiBytes(), "\xBA\xBA\xD7\xD6");
  // The copy opens the clipboard for its window, which then owns it.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(GetClipboardOwner()), ui.Handle(w));

  // Held by someone else, the clipboard is not had and nothing changes.
  {
    const ui::OpenClipboardScope held(nullptr);
    ASSERT_TRUE(held);
    EXPECT_FALSE(ui.SetClipboardText(w, "x"));
  }
  EXPECT_EQ(ClipboardUnicode(), L"\u6C49\u5B57");
}

TEST_F(UtilityWindowsTest, CalculatorEvaluatesPresetsClearsAndCopies) {
  namespace c = ui::calculator;
  constexpr std::string_view w = ui::kCalculatorWindow;
  ASSERT_TRUE(ui.OpenWindow(w));

  Type(w, c::编辑框5, "790");
  // Both expected results fit 4x + 6: 790 gives 3166, and 6770 below gives 27086.
  EXPECT_EQ(TextOf(w, c::编辑框7), "3166");
  Type(w, c::编辑框5, "");
  EXPECT_EQ(TextOf(w, c::编辑框7), "");

  Click(w, c::祁水);
  Click(w, c::花宴);
  EXPECT_EQ(SendMessageW(Control(w, c::花宴), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(Control(w, c::祁水), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(TextOf(w, c::编辑框1), "6770");
  EXPECT_EQ(TextOf(w, c::编辑框4), "27086");
  EXPECT_EQ(TextOf(w, c::编辑框10), "202");

  Type(w, c::编辑框15, "3");
  Click(w, c::按钮25);
  EXPECT_EQ(TextOf(w, c::编辑框1), "");
  EXPECT_EQ(TextOf(w, c::编辑框4), "");
  // The clear leaves this input alone, while the dependent result moves from 202 to -6.
  EXPECT_EQ(TextOf(w, c::编辑框15), "3");
  EXPECT_EQ(TextOf(w, c::编辑框10), "-6");

  Click(w, c::按钮24);
  EXPECT_EQ(ClipboardUnicode(), L"-6");
  EXPECT_EQ(ClipboardAnsiBytes(), "-6");
}

}  // namespace
}  // namespace utility
