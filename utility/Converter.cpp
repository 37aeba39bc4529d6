#include "utility/Converter.h"

#include <cstdint>

#include "engine/ByteString.h"
#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "ui/Clipboard.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Ui.h"
#include "ui/controls/ConverterControls.h"

namespace utility {
namespace {

namespace c = ui::converter;

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// An item is read as far as it holds hex digits: "4G1" is 4, "G1" (no leading digit) and the
// empty item are 0. Typing is then never punished by a stray character turning into some
// unrelated byte; only what has been typed as hex so far counts.
std::uint8_t ItemByte(std::string_view item) {
  unsigned value = 0;
  for (char ch : item) {
    const int digit = HexDigit(ch);
    if (digit < 0) break;
    value = (value << 4 | static_cast<unsigned>(digit)) & 0xFFu;  // only the lowest 8 bits stay
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string TextToHexBytes(std::string_view text) { return engine::TextAsHexBytes(text); }

std::string HexBytesToText(std::string_view hexBytes) {
  engine::ByteString bytes;
  // A blank never occurs inside a UTF-8 sequence, so the input can be split as it stands.
  std::size_t start = 0;
  while (start < hexBytes.size()) {
    const std::size_t blank = hexBytes.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? hexBytes.size() : blank;
    const std::uint8_t byte = ItemByte(hexBytes.substr(start, end - start));
    if (byte == 0) break;  // the text ends at the first zero byte
    bytes.push_back(byte);
    if (blank == std::string_view::npos) break;
    start = blank + 1;  // a blank at the very end opens no item
  }
  return engine::GbkToUtf8(bytes);
}

void ConvertOnce(ui::Ui& ui) {
  const std::string input = ui.Text(ui::kConverterWindow, c::编辑框1);
  if (ui.IsChecked(ui::kConverterWindow, c::单选框1)) {
    ui.SetText(ui::kConverterWindow, c::标签1, "汉字");
    ui.SetText(ui::kConverterWindow, c::标签2, "unicode");
    ui.SetText(ui::kConverterWindow, c::编辑框2, TextToHexBytes(input));
  } else if (ui.IsChecked(ui::kConverterWindow, c::单选框2)) {
    ui.SetText(ui::kConverterWindow, c::标签1, "unicode");
    ui.SetText(ui::kConverterWindow, c::标签2, "汉字");
    ui.SetText(ui::kConverterWindow, c::编辑框2, HexBytesToText(input));
  }
}

void RegisterConverter(ui::HandlerRegistry& handlers) {
  handlers.Register(ui::Action::ConverterTick, [](ui::EventArgs& e) { ConvertOnce(e.ui); });
  handlers.Register(ui::Action::ConverterCopy, [](ui::EventArgs& e) {
    ui::CopyToClipboard(e.ui, ui::kConverterWindow, e.ui.Text(ui::kConverterWindow, c::编辑框2));
  });
}

}  // namespace utility
