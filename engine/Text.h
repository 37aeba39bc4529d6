#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Text conventions shared by every module. Texts are UTF-8; positions count the bytes of the
// text they were found in, from 1, and a search that finds nothing gives -1.

// A number as text with up to 13 significant digits ("%.13g"), independent of the C locale.
std::string FormatNumber(double value);

// Text to number, read from the text's GBK form: full-width digits, point, signs and blank count
// as their ASCII forms; then leading white space (as the C runtime skips it), an optional sign
// and the leading digits (reals: point, fraction, exponent) are read up to the first character
// that does not fit. No digits gives 0; "inf", "nan" and hex text are not numbers here.
// Out of range: integers saturate like the C runtime's strtol / _strtoi64 (INT32_MIN..INT32_MAX,
// INT64_MIN..INT64_MAX); reals overflow to +-infinity and underflow to (signed) zero like strtod.
double TextToDouble(std::string_view text);
std::int32_t TextToInt(std::string_view text);
std::int64_t TextToInt64(std::string_view text);

// The text with GBK full-width forms mapped to ASCII: A3A1-A3FE to 21-7E, A1A1 to a blank,
// A1AB to '~', A1EE and A1EF to '*'. Other characters pass unchanged.
std::string FullWidthToAscii(std::string_view text);

// The text without leading and trailing blanks: ASCII 0x20 and the full-width blank U+3000 only.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

// 1-based byte position of needle in haystack at or after position start, or -1. An empty
// needle or a start past the end finds nothing; a start below 1 counts as 1.
int FindText(std::string_view haystack, std::string_view needle, int start = 1);

}  // namespace engine
