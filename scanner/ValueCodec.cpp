/*
 * Translates between typed text, raw bytes and shown text for each value type, and holds the rules
 * that tie types to search modes. EncodeValue goes from text to bytes and FormatValue goes back,
 * while the size functions say how many bytes to fetch in between. Flash整数 is the special case
 * throughout: not every number has an atom and not every word is one, so its paths can come out
 * empty where the other numbers always give a value.
 */
#include "scanner/ValueCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Text.h"
#include "scanner/FlashAtom.h"

namespace scanner {
namespace {

// Indexed by the enumerator's value, in both directions, so the order must follow ValueType.
constexpr std::string_view kSavedNames[kValueTypeCount] = {"文本", "2字节", "4字节", "8字节", "双浮点数", "字节数组", "Flash整数"};

// The order must follow SearchMode, whose values index this table.
constexpr std::string_view kModeNames[kSearchModeCount] = {"精确数值", "未知初始值", "数值增加了", "数值减少了",
                                                           "数值改变了", "数值未变动", "介于两数之间"};

// Only the space character is skipped; a tab would count. "01 02 03" gives 6.
std::size_t CharactersWithoutBlanks(std::string_view text) {
  std::size_t n = 0;
  for (char ch : text)
    if (ch != ' ') ++n;
  return n;
}

// Copies the bytes in the host's own order; memcpy spares the buffer any alignment need. Too few
// bytes give 0, never a partly filled number.
template <typename T>
T Little(const engine::ByteString& bytes) {
  T value{};
  if (bytes.size() >= sizeof(T)) std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

}  // namespace

std::string_view SearchModeName(SearchMode mode) { return kModeNames[static_cast<int>(mode)]; }

SearchMode SearchModeFromName(std::string_view name) {
  for (int i = 0; i < kSearchModeCount; ++i)
    if (kModeNames[i] == name) return static_cast<SearchMode>(i);
  return SearchMode::Exact;
}

// These modes need no earlier value to compare with, so they can start a search.
bool FirstSearchMode(SearchMode mode) {
  return mode == SearchMode::Exact || mode == SearchMode::Unknown || mode == SearchMode::Between;
}

bool NextSearchMode(SearchMode mode) { return mode != SearchMode::Unknown; }

bool NumberType(ValueType type) { return ValueWidth(type) != 0; }

// The 0 is what NumberType tests, so a new type without a fixed width has to be excluded here as
// well.
std::size_t ValueWidth(ValueType type) {
  return type == ValueType::Text || type == ValueType::Bytes ? 0 : ReadSize(type, 0);
}

bool ExactByBytes(ValueType type) { return type != ValueType::Double && type != ValueType::FlashInt; }

ValueType TypeFromIndex(int index) {
  return index >= 0 && index < kValueTypeCount ? static_cast<ValueType>(index) : ValueType::Text;
}

std::string_view SavedTypeName(ValueType type) { return kSavedNames[static_cast<int>(type)]; }

bool TypeFromSavedName(std::string_view name, ValueType& type) {
  for (int i = 0; i < kValueTypeCount; ++i)
    if (kSavedNames[i] == name) {
      type = static_cast<ValueType>(i);
      return true;
    }
  return false;
}

// For a Flash整数 an empty result is the refusal itself, and RefusalOf relies on that.
engine::ByteString EncodeValue(ValueType type, std::string_view text) {
  switch (type) {
    case ValueType::Text: return engine::GbkText(text);
    case ValueType::Int16: return engine::Int16(text);
    case ValueType::Int32: return engine::Int32(text);
    case ValueType::Int64: return engine::Int64(text);
    case ValueType::Double: return engine::DecimalDouble(text);
    case ValueType::Bytes: return engine::HexByteText(text);
    case ValueType::FlashInt: return FlashIntAtom(engine::TextToInt64(text), kFlashAtomBytes).value_or(engine::ByteString{});
  }
  return {};
}

// The encoding is the range test: a Flash整数 that yields no bytes does not fit the atom, and the
// message then names both limits.
std::string RefusalOf(ValueType type, std::string_view text) {
  if (type != ValueType::FlashInt || !EncodeValue(type, text).empty()) return {};
  return "Flash整数只能在" + std::to_string(FlashIntLeast(kFlashAtomBytes)) + "到" +
         std::to_string(FlashIntMost(kFlashAtomBytes)) + "之间";
}

std::size_t ReadSize(ValueType type, std::size_t length) {
  switch (type) {
    case ValueType::Int16: return 2;
    case ValueType::Int32: return 4;
    case ValueType::Int64:
    case ValueType::Double: return 8;
    case ValueType::FlashInt: return kFlashAtomBytes;
    default: return length;
  }
}

// The division drops an odd digit: "01 02 0" has 5 characters and gives 2, where PulledLength
// shows 2.5.
std::size_t SearchReadSize(ValueType type, std::string_view content) {
  if (type == ValueType::Text) return engine::GbkText(content).size();
  if (type == ValueType::Bytes) return CharactersWithoutBlanks(content) / 2;
  return ReadSize(type, 0);
}

std::string FormatValue(ValueType type, const engine::ByteString& bytes) {
  switch (type) {
    // A GBK trail byte is never zero, so the cut cannot split a character. Without a zero byte the
    // whole buffer is shown.
    case ValueType::Text: {
      std::size_t n = 0;
      while (n < bytes.size() && bytes[n] != 0) ++n;
      return engine::GbkToUtf8(engine::ByteString(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    }
    case ValueType::Int16: return std::to_string(Little<std::int16_t>(bytes));
    case ValueType::Int32: return std::to_string(Little<std::int32_t>(bytes));
    case ValueType::Int64: return std::to_string(Little<std::int64_t>(bytes));
    case ValueType::Double: return engine::FormatNumber(Little<double>(bytes));
    case ValueType::FlashInt: {
      // Must come before the dereference below: a short buffer or a word that is no integer atom
      // has no number to show.
      if (!HoldsValue(type, bytes)) return {};
      return std::to_string(*FlashIntOf(bytes.data(), kFlashAtomBytes));
    }
    case ValueType::Bytes: {
      std::string out;
      // Room for two digits and the terminator; the bytes 0x41 0x0A come out as "41 0A".
      char pair[4];
      for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        if (!out.empty()) out += ' ';
        out += pair;
      }
      return out;
    }
  }
  return {};
}

bool HoldsValue(ValueType type, const engine::ByteString& bytes) {
  if (type != ValueType::FlashInt) return true;
  // The size is tested first so that FlashIntOf never reads past the end of the buffer.
  return bytes.size() >= kFlashAtomBytes && FlashIntOf(bytes.data(), kFlashAtomBytes).has_value();
}

// Compares the decoded integers, not the raw words. Exact, Between and Unknown return before `old`
// is looked at, so it may be null for them; for the other modes a null `old` keeps nothing. With 5
// before and 7 now, Increased and Changed keep the word, Decreased and Unchanged drop it.
bool KeepsFlashInt(SearchMode mode, std::int64_t low, std::int64_t high, const std::uint8_t* old,
                   const std::uint8_t* now) {
  const std::optional<std::int64_t> v = FlashIntOf(now, kFlashAtomBytes);
  if (!v) return false;
  if (mode == SearchMode::Unknown) return true;
  if (mode == SearchMode::Exact || mode == SearchMode::Between) return *v >= low && *v <= high;
  const std::optional<std::int64_t> was = old ? FlashIntOf(old, kFlashAtomBytes) : std::nullopt;
  if (!was) return false;
  switch (mode) {
    case SearchMode::Increased: return *v > *was;
    case SearchMode::Decreased: return *v < *was;
    case SearchMode::Changed: return *v != *was;
    case SearchMode::Unchanged: return *v == *was;
    default: return false;
  }
}

std::string PulledLength(ValueType type, std::string_view valueText) {
  if (type == ValueType::Bytes) return engine::FormatNumber(static_cast<double>(CharactersWithoutBlanks(valueText)) / 2);
  return GbkLengthText(valueText);
}

std::string GbkLengthText(std::string_view text) { return std::to_string(engine::GbkText(text).size()); }

}  // namespace scanner
