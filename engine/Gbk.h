#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ByteString.h"

// Code page 936 (GBK) as Windows converts it with MultiByteToWideChar / WideCharToMultiByte
// and no flags. Texts are UTF-8 inside the program; GBK bytes exist only at the engine edge.
//
// UTF-8 -> GBK: every character Windows maps (including its best-fit mappings) gets its one or
// two bytes; a character without a mapping becomes '?'. Malformed UTF-8 bytes become '?' too.
// GBK -> UTF-8: 00-7F as is, 80 = U+20AC, FF = U+F8F5, lead 81-FE + trail 40-7E/80-FE as
// the table says; an undefined pair gives U+30FB; a lead byte with no valid trail after it gives
// U+003F and the next byte is read on its own (so a broken pair never swallows ASCII).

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
