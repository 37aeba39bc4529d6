/*
 * Turns the raw bytes of a settings file into UTF-8 and answers lookups of a value by section and
 * key. A byte-order mark decides the encoding; without one, valid UTF-8 is kept and the rest is
 * converted from GBK. The parser takes text that is already decoded and walks it once, storing its
 * own copies in file order, repeats included. Which repeat counts is settled at lookup.
 */
#include "hotkeys/IniText.h"

#include <algorithm>
#include <cstdint>

#include "engine/Gbk.h"
#include "engine/Utf8.h"

namespace hotkeys {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string Utf16Text(std::string_view bytes, bool bigEndian) {
  std::string out;
  const std::size_t units = bytes.size() / 2;
  // unsigned char keeps bytes from 0x80 up from turning negative in the shift and OR: 2D 4E,
  // little-endian, gives 0x4E2D.
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
  };
  for (std::size_t i = 0; i < units; ++i) {
    char32_t cp = unit(i);
    // A high surrogate joins only a low one right after it, and ++i skips that half: D83D DE00
    // gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Unpaired halves fall to the next branch.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(++i) - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    engine::AppendUtf8(out, cp);
  }
  return out;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    // A replacement character is valid only where the text spells it.
    if (engine::NextCodePoint(text, pos) == kReplacement && text.substr(at, pos - at) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

std::string Utf8Text(std::string_view text) {
  std::string out;
  for (char32_t cp : engine::DecodeUtf8(text)) engine::AppendUtf8(out, cp);
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  // Folding just A to Z leaves the bytes of multibyte characters alone and does not depend on the
  // locale.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string IniFileText(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Text(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16Text(bytes.substr(2), true);
  if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8Text(bytes.substr(3));
  // Without a mark: the text of a Chinese system's editor is rarely valid UTF-8 by chance.
  if (IsUtf8(bytes)) return std::string(bytes);
  return engine::GbkToUtf8(bytes);
}

IniText::IniText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // The last bracket closes the name, so "[a]b] x" names a]b; without one the rest of the line
      // is the name.
      const std::size_t close = line.rfind(']');
      const std::string_view name = Trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      sections_.push_back({std::string(name), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    // An entry needs a section to go to; back() on an empty vector would be undefined.
    if (equals == std::string_view::npos || sections_.empty()) continue;
    std::string_view value = Trimmed(line.substr(equals + 1));
    // The length check stops a lone quote from counting as both ends. Blanks inside the quotes
    // stay, as trimming came before.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    sections_.back().entries.push_back({std::string(Trimmed(line.substr(0, equals))), std::string(value)});
  }
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  for (const Section& s : sections_) {
    if (!SameName(s.name, section)) continue;
    for (const Entry& entry : s.entries)
      if (SameName(entry.key, key)) return entry.value;
    // The first section of the name answers, as the profile functions' lookup does.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace hotkeys
