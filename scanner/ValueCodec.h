#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ByteString.h"

// The value types of the scanner and of its saved addresses: how a typed text becomes the
// bytes searched or written, and how bytes read from the target are shown. Flash整数 is an
// integer in the Flash player's atom form (scanner/FlashAtom.h): typed and shown as the
// number, searched, compared and written as its atom.
namespace scanner {

enum class ValueType { Text = 0, Int16 = 1, Int32 = 2, Int64 = 3, Double = 4, Bytes = 5, FlashInt = 6 };
inline constexpr int kValueTypeCount = 7;

// How a search chooses its addresses (the items of 搜索方式): a typed value, the value at
// the first search whatever it was, how it moved since the last search, or a span.
enum class SearchMode { Exact, Unknown, Increased, Decreased, Changed, Unchanged, Between };
inline constexpr int kSearchModeCount = 7;
std::string_view SearchModeName(SearchMode mode);
// The item text back to its mode; anything else is Exact.
SearchMode SearchModeFromName(std::string_view name);
// Whether a first (else a next) search offers the mode.
bool FirstSearchMode(SearchMode mode);
bool NextSearchMode(SearchMode mode);
// The number types take every mode; Text and Bytes only the exact one.
bool NumberType(ValueType type);
// Bytes of one value of a number type (also its alignment in memory); 0 for Text and Bytes.
std::size_t ValueWidth(ValueType type);
// Whether an exact search looks for the value's bytes anywhere: not a 双浮点数 (it keeps the
// doubles that round to the digits typed) nor a Flash整数 (only a whole word is an atom).
bool ExactByBytes(ValueType type);

// The item index of 搜索类型 / 类型 (the first six also of 组合框_修改类型); anything else is Text.
ValueType TypeFromIndex(int index);
// The names the saved-address list carries ("2字节" and so on), and back; unknown names
// give nothing.
std::string_view SavedTypeName(ValueType type);
bool TypeFromSavedName(std::string_view name, ValueType& type);

// Text to bytes: GbkText, Int16, Int32, Int64, DecimalDouble, HexByteText, the atom of the
// Int64 reading. Empty for a Flash整数 beyond what the atom keeps.
engine::ByteString EncodeValue(ValueType type, std::string_view text);
// Why a typed text is no value of the type, as the words to show; empty when it is one.
std::string RefusalOf(ValueType type, std::string_view text);

// How many bytes a refresh reads: 2, 4, 8, 8 for the numbers, the player's word for a
// Flash整数; `length` for Text and Bytes.
std::size_t ReadSize(ValueType type, std::size_t length);
// What the result list reads for the search text `content`: its GBK length for Text, half its
// characters without blanks for Bytes.
std::size_t SearchReadSize(ValueType type, std::string_view content);

// Bytes as shown in a "数值" cell: Text up to the first zero byte, the numbers as signed
// decimal, the double as "%.13g", Bytes as upper-case hex pairs joined by blanks, a Flash整数
// as the integer its atom holds (empty for a word that is no integer atom). Pass zero bytes
// for an unreadable address.
std::string FormatValue(ValueType type, const engine::ByteString& bytes);
// Whether bytes read hold a value of the type at all: only a Flash整数 word may not.
bool HoldsValue(ValueType type, const engine::ByteString& bytes);

// One Flash整数 word kept by a compare: Exact and Between keep low <= value <= high, Unknown
// every integer atom, the others weigh the integer `now` holds against the one `old` held. A word that is no integer
// atom (either of them, where the mode reads `old`) is never kept.
bool KeepsFlashInt(SearchMode mode, std::int64_t low, std::int64_t high, const std::uint8_t* old,
                   const std::uint8_t* now);

// The saved row's "长度" for a pulled value text: half the characters without blanks for
// Bytes ("01 02 03" gives 3, three characters give 1.5), the GBK length otherwise.
std::string PulledLength(ValueType type, std::string_view valueText);
// The GBK length of a text, as decimal text.
std::string GbkLengthText(std::string_view text);

}  // namespace scanner
