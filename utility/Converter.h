#pragma once
#include <string>
#include <string_view>

namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

// 窗口_互转换: a text and its GBK bytes as hex-byte text, in either direction, following the
// input as the user types.
namespace utility {

// The GBK bytes of a text, upper-case hex without leading zeros, joined by single blanks:
// "汉字" -> "BA BA D7 D6", a tab -> "9".
std::string TextToHexBytes(std::string_view text);

// Hex-byte text back to text: one byte per blank-separated item (two blanks in a row give an
// empty item, a trailing blank none), each item read as a hex number of which the lowest 8
// bits count; the bytes are GBK text up to the first zero byte.
std::string HexBytesToText(std::string_view hexBytes);

// One tick of 时钟1: the labels and the output for the selected direction.
void ConvertOnce(ui::Ui& ui);

// "ConverterTick" and "ConverterCopy".
void RegisterConverter(ui::HandlerRegistry& handlers);

}  // namespace utility
