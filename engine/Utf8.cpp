/*
 * Decodes and encodes UTF-8 one code point at a time. DecodeUtf8 repeats NextCodePoint, which
 * advances at least one byte per call, so the loop ends on malformed input too.
 */
#include "engine/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned first = byte(pos++);
  if (first < 0x80) return first;
  int extra = 0;
  char32_t cp = 0;
  // Only the second byte has a narrowed range; that alone excludes overlong forms, surrogates and
  // values past U+10FFFF.
  unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (first >= 0xC2 && first <= 0xDF) {
    extra = 1; cp = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    extra = 2; cp = first & 0x0F;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;  // no surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    extra = 3; cp = first & 0x07;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return kReplacement;
    const unsigned next = byte(pos);
    // The offending byte is not consumed, so the next call starts on it: E4 41 gives U+FFFD and
    // then 'A'.
    if (next < low || next > high) return kReplacement;
    low = 0x80; high = 0xBF;
    // Each continuation byte adds six bits: E4 BD A0 builds 4, then 0x13D, then U+4F60.
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is a sufficient reservation.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(NextCodePoint(text, pos));
  return out;
}

}  // namespace engine
