#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ByteString.h"

namespace engine {

// Code page 936 (GBK) exactly as Windows converts it with MultiByteToWideChar /
// WideCharToMultiByte and no flags. Texts are UTF-8 inside the program; GBK bytes exist only at
// the engine edge.
//
// UTF-8 -> GBK: every character Windows maps gets its one or two bytes, including Windows'
// one-way best-fit mappings (U+00B2 becomes '2'); any other character becomes the default '?'.
// A character beyond U+FFFF becomes "??" (one '?' per UTF-16 unit) and each malformed UTF-8
// sequence one '?'.
// GBK -> UTF-8: 00-7F as is, 80 = U+20AC, FF = U+F8F5; a lead byte 81-FE with a trail 40-7E or
// 80-FE gives its character (the user-defined and unassigned cells map into U+E000-U+E864).
// A lead byte with any other trail gives one '?' for both bytes, except a zero trail, which
// stays; a lead byte at the end gives '?'.

// The GBK bytes of a UTF-8 text, no terminator; the empty text gives an empty byte string.
ByteString GbkText(std::string_view utf8);

// The UTF-8 text of GBK bytes.
std::string GbkToUtf8(const ByteString& gbk);
std::string GbkToUtf8(std::string_view gbk);

// One character: its GBK code (0x00-0xFF single byte, 0x8140-0xFEFE double byte), or -1
// when Windows maps it to the default '?'.
int GbkCodeOf(char32_t codePoint);

// One double-byte code lead*256+trail: its Unicode code point, or 0 when the pair is undefined.
char32_t UnicodeOfGbkPair(std::uint16_t code);

}  // namespace engine
