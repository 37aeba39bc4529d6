/*
 * Turns a page's bytes into UTF-8 text. A strict check of the whole input decides the path:
 * well-formed bytes are kept, less a leading byte order mark, and others are either refused or
 * converted from GBK.
 */
#include "online/PageText.h"

#include "engine/Gbk.h"

namespace online {

bool IsWellFormedUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    // Leads 0x80 to 0xC1 and those above 0xF4 fall through to the rejection.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
      return false;
    }
    // A sequence cut off at the end is malformed, and this check keeps the reads below inside the
    // text.
    if (bytes.size() - at < length) return false;
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    if (second < low || second > high) return false;
    for (std::size_t i = 2; i < length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    at += length;
  }
  return true;
}

// An empty result can mean malformed bytes as well as an empty page.
std::string Utf8PageText(std::string_view bytes) {
  if (!IsWellFormedUtf8(bytes)) return {};
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return std::string(bytes);
}

// The GBK bytes D6 D0 fail the check, as D0 is above BF, and are converted.
std::string GbkOrUtf8PageText(std::string_view bytes) {
  return IsWellFormedUtf8(bytes) ? Utf8PageText(bytes) : engine::GbkToUtf8(bytes);
}

}  // namespace online
