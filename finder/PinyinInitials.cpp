#include "finder/PinyinInitials.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Gbk.h"

namespace finder {
namespace {

// The first level of GB2312 (B0A1-D7F9) is ordered by pinyin, so each initial owns one
// range of codes; the table gives the first code of each range (no syllable starts with
// i, u or v).
struct InitialRange {
  int firstCode;
  char initial;
};
constexpr std::array<InitialRange, 23> kLevelOne = {{
    {0xB0A1, 'a'}, {0xB0C5, 'b'}, {0xB2C1, 'c'}, {0xB4EE, 'd'}, {0xB6EA, 'e'}, {0xB7A2, 'f'},
    {0xB8C1, 'g'}, {0xB9FE, 'h'}, {0xBBF7, 'j'}, {0xBFA6, 'k'}, {0xC0AC, 'l'}, {0xC2E8, 'm'},
    {0xC4C3, 'n'}, {0xC5B6, 'o'}, {0xC5BE, 'p'}, {0xC6DA, 'q'}, {0xC8BB, 'r'}, {0xC8F6, 's'},
    {0xCBFA, 't'}, {0xCDDA, 'w'}, {0xCEF4, 'x'}, {0xD1B9, 'y'}, {0xD4D1, 'z'},
}};
constexpr int kLevelOneLast = 0xD7F9;

// Characters outside the first level (second level and GBK), and first-level characters
// whose reading in the captions is not the one their place gives. Sorted by character.
constexpr std::array<std::pair<char32_t, char>, 38> kOthers = {{
    {U'丞', 'c'}, {U'伢', 'y'}, {U'卦', 'g'}, {U'叱', 'c'}, {U'咤', 'z'}, {U'岚', 'l'},
    {U'弩', 'n'}, {U'旃', 'z'}, {U'殇', 's'}, {U'氐', 'd'}, {U'沐', 'm'}, {U'湮', 'y'},
    {U'爻', 'y'}, {U'犴', 'a'}, {U'狴', 'b'}, {U'狻', 's'}, {U'猊', 'n'}, {U'猕', 'm'},
    {U'珑', 'l'}, {U'眸', 'm'}, {U'禅', 'c'}, {U'稷', 'j'}, {U'箫', 'x'}, {U'羿', 'y'},
    {U'虬', 'q'}, {U'蚣', 'g'}, {U'蛟', 'j'}, {U'蜈', 'w'}, {U'蟠', 'p'}, {U'重', 'c'},
    {U'铛', 'd'}, {U'铠', 'k'}, {U'镔', 'b'}, {U'镖', 'b'}, {U'镯', 'z'}, {U'霆', 't'},
    {U'鲮', 'l'}, {U'鹫', 'j'},
}};
static_assert(std::is_sorted(kOthers.begin(), kOthers.end()));

bool IsChinese(char32_t c) { return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF); }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool ok = length > 0 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const unsigned char trail = static_cast<unsigned char>(text[i + k]);
      ok = (trail & 0xC0) == 0x80;
      c = (c << 6) | (trail & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

char PinyinInitial(char32_t character) {
  if (!IsChinese(character)) return 0;
  auto other = std::lower_bound(kOthers.begin(), kOthers.end(), character,
                                [](const auto& entry, char32_t c) { return entry.first < c; });
  if (other != kOthers.end() && other->first == character) return other->second;
  const int code = engine::GbkCodeOf(character);
  if (code < kLevelOne.front().firstCode || code > kLevelOneLast || (code & 0xFF) < 0xA1) return 0;
  auto range = std::upper_bound(kLevelOne.begin(), kLevelOne.end(), code,
                                [](int c, const InitialRange& r) { return c < r.firstCode; });
  return std::prev(range)->initial;
}

std::string InitialsOf(std::string_view text) {
  std::string initials;
  for (char32_t c : DecodeUtf8(text)) {
    if (c < 0x80) {
      if (c >= 'A' && c <= 'Z') initials.push_back(static_cast<char>(c - 'A' + 'a'));
      else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) initials.push_back(static_cast<char>(c));
    } else if (char initial = PinyinInitial(c)) {
      initials.push_back(initial);
    }
  }
  return initials;
}

std::vector<char32_t> CharactersWithoutInitial(std::string_view text) {
  std::vector<char32_t> missing;
  for (char32_t c : DecodeUtf8(text))
    if (IsChinese(c) && !PinyinInitial(c)) missing.push_back(c);
  return missing;
}

}  // namespace finder
