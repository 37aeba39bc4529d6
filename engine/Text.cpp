/*
 * Converts between numbers and text, folds full-width characters to ASCII, and trims and searches
 * byte views. Reading a number takes two stages: NumberForm turns the UTF-8 text into folded GBK
 * bytes, then ParseReal or ParseInteger reads the longest numeric prefix of them. FullWidthToAscii
 * uses the same character mapping but walks UTF-8 directly, so characters outside the mapping keep
 * their bytes. The trim functions return views into the caller's text, which must outlive them.
 */
#include "engine/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

#include "engine/Gbk.h"

namespace engine {

namespace {

constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";  // U+3000

// The ASCII character a GBK full-width form stands for, or 0.
char AsciiOfFullWidth(int code) {
  // The low byte less 0x80 is the ASCII code: 0xA3B5 gives 0xB5 - 0x80 = 0x35, '5'.
  if (code >= 0xA3A1 && code <= 0xA3FE) return static_cast<char>((code & 0xFF) - 0x80);
  switch (code) {
    case 0xA1A1: return ' ';
    case 0xA1AB: return '~';
    case 0xA1EE:
    case 0xA1EF: return '*';
    default: return 0;
  }
}

// The GBK form of a text with its full-width forms mapped to ASCII. Numbers are read from this
// form, so a text reads the same as the GBK text the user's input becomes.
std::string NumberForm(std::string_view text) {
  const ByteString gbk = GbkText(text);
  std::string out;
  out.reserve(gbk.size());
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const unsigned b = gbk[i];
    // A lead byte is taken together with its trail byte, because a GBK trail byte can lie in the
    // ASCII range and would otherwise be read as a character of its own. A lead byte that ends the
    // text has no partner and is copied alone.
    if (b >= 0x81 && b <= 0xFE && i + 1 < gbk.size()) {
      const int code = static_cast<int>(b << 8 | gbk[i + 1]);
      if (const char ascii = AsciiOfFullWidth(code)) {
        out += ascii;
      } else {
        out += static_cast<char>(b);
        out += static_cast<char>(gbk[i + 1]);
      }
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading white space as the C runtime's conversions skip it.
std::size_t SkipSpace(std::string_view s, std::size_t i) {
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  return i;
}

// strtol / _strtoi64 in base 10: saturates at the type's limits.
template <typename T>
T ParseInteger(std::string_view s) {
  using U = std::make_unsigned_t<T>;
  std::size_t i = SkipSpace(s, 0);
  bool negative = false;
  // The index moves only when a sign is present; '+' is consumed and leaves negative false.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // The magnitude is gathered unsigned, and a negative number may go one further: for 32 bits
  // 2147483648 against 2147483647.
  const U limit = negative ? U(std::numeric_limits<T>::max()) + 1u : U(std::numeric_limits<T>::max());
  U value = 0;
  bool overflow = false;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    const U digit = static_cast<U>(s[i] - '0');
    // Tests value * 10 + digit against the limit without computing it, since the product could
    // wrap. With limit 2147483647 and value 214748364, digit 7 passes (2147483640 / 10 =
    // 214748364) and digit 8 overflows (2147483639 / 10 = 214748363). Once set, overflow stays set
    // while the remaining digits are skipped.
    if (overflow || value > (limit - digit) / 10u) {
      overflow = true;
    } else {
      value = value * 10u + digit;
    }
  }
  if (overflow) return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  // Negating in the unsigned type keeps the minimum reachable: its magnitude does not fit in T, so
  // negating after the cast would overflow.
  return negative ? static_cast<T>(U(0) - value) : static_cast<T>(value);
}

// strtod restricted to decimal text: sign, digits, point, fraction, exponent.
double ParseReal(std::string_view s) {
  std::size_t i = SkipSpace(s, 0);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // The number starts after the sign because from_chars rejects a leading '+'. The sign is put
  // back at the end, so "-0" gives negative zero.
  const std::size_t start = i;
  std::size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++intDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++fracDigits;
  }
  // Besides a lone sign or point, this stops "inf" and "nan", which from_chars would accept.
  if (intDigits + fracDigits == 0) return 0.0;
  std::size_t end = i;
  // The exponent belongs to the number only if at least one digit follows; "2e" and "2e+" both
  // read as 2.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      end = j;
    }
  }
  const std::string_view number = s.substr(start, end - start);
  double value = 0.0;
  const auto [ptr, ec] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Overflow gives infinity and underflow zero, as strtod does; which one follows from the
    // position of the first significant digit plus the exponent.
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    const std::size_t firstNonZero = mantissa.find_first_not_of("0.");
    if (firstNonZero == std::string_view::npos) {
      value = 0.0;
    } else {
      // Position is the power of ten just above the mantissa: "123.4" gives 3, "0.05" gives -(3 -
      // 1 - 1) = -1. Added to the exponent it shows the direction: 1e400 gives 1 + 400, so
      // infinity; 0.001e-400 gives -2 - 400, so zero.
      const long long position = firstNonZero < intDigits ? static_cast<long long>(intDigits - firstNonZero)
                                          : -static_cast<long long>(firstNonZero - intDigits - 1);
      long long exponent = 0;
      std::size_t k = mantissa.size();
      if (k < number.size()) {
        ++k;  // 'e'
        const bool expNegative = number[k] == '-';
        if (number[k] == '+' || number[k] == '-') ++k;
        // The cap keeps a very long exponent from overflowing the accumulator.
        for (; k < number.size(); ++k) exponent = std::min(exponent * 10 + (number[k] - '0'), 100000LL);
        if (expNegative) exponent = -exponent;
      }
      value = position + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
  } else if (ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

}  // namespace

std::string FormatNumber(double value) {
  char buffer[64];
  // Rounding to 13 digits hides binary noise: 0.30000000000000004 becomes "0.3". to_chars writes
  // no terminator, so result.ptr marks the end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
  return std::string(buffer, result.ptr);
}

double TextToDouble(std::string_view text) { return ParseReal(NumberForm(text)); }

std::int32_t TextToInt(std::string_view text) { return ParseInteger<std::int32_t>(NumberForm(text)); }

std::int64_t TextToInt64(std::string_view text) { return ParseInteger<std::int64_t>(NumberForm(text)); }

std::string FullWidthToAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // The full-width forms are all three-byte UTF-8 characters.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (i + 2 < text.size() && (byte(i) & 0xF0) == 0xE0 && (byte(i + 1) & 0xC0) == 0x80 &&
        (byte(i + 2) & 0xC0) == 0x80) {
      // For the bytes EF BC 95 this gives 0xF000 | 0xF00 | 0x15 = U+FF15, whose GBK code 0xA3B5
      // maps to '5'.
      const char32_t cp = (byte(i) & 0x0Fu) << 12 | (byte(i + 1) & 0x3Fu) << 6 | (byte(i + 2) & 0x3Fu);
      const int code = GbkCodeOf(cp);
      // Only the characters these codes stand for, not those that merely best-fit onto them.
      if (code > 0xFF && UnicodeOfGbkPair(static_cast<std::uint16_t>(code)) == cp) {
        if (const char ascii = AsciiOfFullWidth(code)) {
          out += ascii;
          i += 3;
          continue;
        }
      }
    }
    // Whatever was not folded moves on one byte at a time; continuation bytes fail the lead-byte
    // test above, so a character is never matched from its middle.
    out += text[i++];
  }
  return out;
}

// Takes one blank per turn, so ASCII and full-width blanks may be mixed in any order.
std::string_view TrimLeft(std::string_view text) {
  for (;;) {
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    else if (text.substr(0, kFullWidthBlank.size()) == kFullWidthBlank) text.remove_prefix(kFullWidthBlank.size());
    else return text;
  }
}

std::string_view TrimRight(std::string_view text) {
  for (;;) {
    if (!text.empty() && text.back() == ' ') {
      // The size test in the next branch must come before its subtraction, which would wrap on a
      // shorter text and make substr throw.
      text.remove_suffix(1);
    } else if (text.size() >= kFullWidthBlank.size() &&
               text.substr(text.size() - kFullWidthBlank.size()) == kFullWidthBlank) {
      text.remove_suffix(kFullWidthBlank.size());
    } else {
      return text;
    }
  }
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

// Converts the 1-based start to an offset and the result back: "bc" in "abcabc" from 3 searches
// from offset 2, matches at 4 and returns 5.
int FindText(std::string_view haystack, std::string_view needle, int start) {
  if (needle.empty()) return -1;
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (from >= haystack.size()) return -1;
  const std::size_t at = haystack.find(needle, from);
  // Offsets from INT_MAX up are refused so that adding 1 still fits in an int.
  if (at == std::string_view::npos || at >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return -1;
  return static_cast<int>(at) + 1;
}

}  // namespace engine
