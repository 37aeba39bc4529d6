/*
 * Turns text into one bit set per character and finds a typed word by laying it over consecutive
 * sets. Chinese characters take their set from a generated table, ASCII letters and digits from
 * SetOf. Anything else is dropped, so a sign or blank leaves no gap.
 */
#include "finder/PinyinInitials.h"

#include <cstddef>

namespace finder {

namespace pinyin_table {
// Generated from the Unicode Han database by scripts/gen_pinyin_table.py.
extern const std::uint32_t kInitials[0x9FFF - 0x3400 + 1];
}  // namespace pinyin_table

namespace {

constexpr char32_t kFirstHan = 0x3400;
constexpr int kFirstDigitBit = 26;

bool IsChinese(char32_t c) { return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF); }

InitialSet SetOf(char32_t c) {
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  if (c >= 'a' && c <= 'z') return InitialSet{1} << (c - 'a');
  if (c >= '0' && c <= '9') return InitialSet{1} << (kFirstDigitBit + (c - '0'));
  return 0;
}

}  // namespace

InitialSet PinyinInitials(char32_t character) {
  // Keeps the index inside the table, and gives 0 for the signs between the two blocks.
  if (!IsChinese(character)) return 0;
  return pinyin_table::kInitials[character - kFirstHan];
}

std::vector<InitialSet> InitialsOf(std::string_view text) {
  std::vector<InitialSet> initials;
  for (char32_t c : DecodeUtf8(text)) {
    if (const InitialSet set = c < 0x80 ? SetOf(c) : PinyinInitials(c)) initials.push_back(set);
  }
  return initials;
}

bool ContainsInitials(std::span<const InitialSet> initials, std::string_view word) {
  if (word.size() > initials.size()) return false;
  for (std::size_t start = 0; start + word.size() <= initials.size(); ++start) {
    std::size_t k = 0;
    while (k < word.size() && (initials[start + k] & SetOf(static_cast<unsigned char>(word[k])))) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

std::vector<char32_t> CharactersWithoutInitial(std::string_view text) {
  std::vector<char32_t> missing;
  for (char32_t c : DecodeUtf8(text))
    if (IsChinese(c) && !PinyinInitials(c)) missing.push_back(c);
  return missing;
}

}  // namespace finder
