#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Utf8.h"

// First letters of the pinyin of Chinese characters, so that a caption can be found by
// typing "sjsms" for 三级生命石. A character read several ways carries the initial of every
// reading, and a typed letter matches any of them: 重斩 is "zz" and "cz", 人参 "rs" and "rc".
namespace finder {

// The letters and digits one place of a text matches: bit 0 = 'a' ... bit 25 = 'z',
// bit 26 = '0' ... bit 35 = '9'.
using InitialSet = std::uint64_t;

// The initials of every reading of a character ('a' to 'z' bits), 0 when it has none.
InitialSet PinyinInitials(char32_t character);

// The initials of a UTF-8 text, one set per place: a Chinese character gives the initials
// of its readings, an ASCII letter (either case) or digit itself; everything else, and a
// Chinese character without a reading, is left out.
std::vector<InitialSet> InitialsOf(std::string_view text);

// Whether `word` (lower-case letters and digits) stands at consecutive places of `initials`,
// each of its characters among the initials of its place. An empty word is found anywhere.
bool ContainsInitials(std::span<const InitialSet> initials, std::string_view word);

// The Chinese characters of a UTF-8 text that have no known initial, in text order.
std::vector<char32_t> CharactersWithoutInitial(std::string_view text);

// Captions and queries are read as the rest of the program reads UTF-8.
using engine::DecodeUtf8;

}  // namespace finder
