#pragma once
#include <string>
#include <string_view>
#include <vector>

// First letters of the pinyin of Chinese characters, so that a caption can be found by
// typing "sjsms" for 三级生命石.
namespace finder {

// The initial ('a' to 'z') of a character's pinyin, 0 when it is not known. Characters
// with several readings take the one the menu captions use.
char PinyinInitial(char32_t character);

// The initials of a UTF-8 text: each Chinese character gives its initial, ASCII letters
// (lower-cased) and digits stay, everything else is left out.
std::string InitialsOf(std::string_view text);

// The Chinese characters of a UTF-8 text that have no known initial, in text order.
std::vector<char32_t> CharactersWithoutInitial(std::string_view text);

// Decodes UTF-8; a malformed sequence gives U+FFFD for its first byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace finder
