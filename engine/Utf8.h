#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The code point of the UTF-8 text at `pos`, moving `pos` past it. A malformed sequence
// (overlong, a surrogate, beyond U+10FFFF, cut short) gives one U+FFFD per maximal invalid
// subpart, the way Windows reads UTF-8. `pos` must be inside the text.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Every code point of a UTF-8 text, read as NextCodePoint does.
std::u32string DecodeUtf8(std::string_view text);

// Appends the UTF-8 bytes of a code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
