/*
 * Converts between UTF-8 and GBK bytes with one stored table, indexed by lead and trail byte, and
 * its inverse. The inverse is built on the first encoding call and covers the code points up to
 * U+FFFF; decoding reads the stored table directly. Input that can't be converted turns into '?'
 * instead of stopping the conversion.
 */
#include "engine/Gbk.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>

#include "engine/Utf8.h"

namespace engine {

namespace gbk_table {
// One row of 191 trails (40-FE) for each of the 126 leads (81-FE): 126 * 191 = 24066 cells, 0
// where the pair is undefined.
extern const std::uint16_t kPairToUnicode[24066];
extern const std::uint16_t kBestFit[412][2];
}  // namespace gbk_table

namespace {

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kTrailSpan = 0xFF - kFirstTrail;
constexpr char32_t kEuro = 0x20AC;       // single byte 80
constexpr char32_t kByteFF = 0xF8F5;     // single byte FF
constexpr std::uint8_t kDefaultByte = '?';

bool IsLead(unsigned byte) { return byte >= kFirstLead && byte <= kLastLead; }

// Code page bytes of every BMP code point (0 = no mapping; U+0000 is handled before lookup).
const std::array<std::uint16_t, 0x10000>& EncodeTable() {
  // Built on the heap because the array takes 128 KB, too much to put on a thread's stack lightly.
  // The static initialisation runs once even when several threads arrive together.
  static const auto table = [] {
    auto t = std::make_unique<std::array<std::uint16_t, 0x10000>>();
    t->fill(0);
    for (unsigned c = 1; c < 0x80; ++c) (*t)[c] = static_cast<std::uint16_t>(c);
    (*t)[kEuro] = 0x80;
    (*t)[kByteFF] = 0xFF;
    // Order matters, as later writes win: a code point that also has a pair below gets the pair's
    // code, and one with several pairs keeps the highest.
    for (const auto& fit : gbk_table::kBestFit) (*t)[fit[0]] = fit[1];
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
      for (unsigned i = 0; i < kTrailSpan; ++i) {
        const std::uint16_t uni = gbk_table::kPairToUnicode[(lead - kFirstLead) * kTrailSpan + i];
        if (uni != 0) (*t)[uni] = static_cast<std::uint16_t>(lead << 8 | (kFirstTrail + i));
      }
    }
    return t;
  }();
  return *table;
}


template <typename Bytes>
std::string Decode(const Bytes& gbk) {
  std::string out;
  // Only an estimate: a pair gives at most three bytes, but a single 80 or FF also gives three, so
  // the string may still grow.
  out.reserve(gbk.size() * 3 / 2);
  const std::size_t n = gbk.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned b = static_cast<unsigned char>(gbk[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (b == 0x80) {
      AppendUtf8(out, kEuro);
    } else if (b == 0xFF) {
      AppendUtf8(out, kByteFF);
    } else if (i + 1 == n || gbk[i + 1] == 0) {
      out += static_cast<char>(kDefaultByte);  // the zero after a lone lead byte stays
    } else {
      const char32_t uni = UnicodeOfGbkPair(
          static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(gbk[i + 1])));
      if (uni != 0) AppendUtf8(out, uni);
      else out += static_cast<char>(kDefaultByte);
      // Skips the trail even when the pair is undefined, so 81 30 gives one '?' and not "?0".
      ++i;
    }
  }
  return out;
}

}  // namespace

int GbkCodeOf(char32_t codePoint) {
  if (codePoint == 0) return 0;
  if (codePoint > 0xFFFF) return -1;
  const std::uint16_t code = EncodeTable()[codePoint];
  return code == 0 ? -1 : code;
}

char32_t UnicodeOfGbkPair(std::uint16_t code) {
  const unsigned lead = code >> 8, trail = code & 0xFF;
  if (!IsLead(lead) || trail < kFirstTrail || trail == 0xFF) return 0;
  // For example, 8240 is row 1, column 0, so cell 191.
  return gbk_table::kPairToUnicode[(lead - kFirstLead) * kTrailSpan + (trail - kFirstTrail)];
}

ByteString GbkText(std::string_view utf8) {
  ByteString out;
  out.reserve(utf8.size());
  const auto& table = EncodeTable();
  for (std::size_t pos = 0; pos < utf8.size();) {
    // Moves pos past what it read; the loop has no other step forward.
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp == 0) {
      out.push_back(0);
    } else if (cp > 0xFFFF) {
      // Two UTF-16 units, each without a mapping.
      out.push_back(kDefaultByte);
      out.push_back(kDefaultByte);
    } else if (const std::uint16_t code = table[cp]; code == 0) {
      out.push_back(kDefaultByte);
    } else if (code > 0xFF) {
      out.push_back(static_cast<std::uint8_t>(code >> 8));
      out.push_back(static_cast<std::uint8_t>(code & 0xFF));
    } else {
      out.push_back(static_cast<std::uint8_t>(code));
    }
  }
  return out;
}

std::string GbkToUtf8(const ByteString& gbk) { return Decode(gbk); }

std::string GbkToUtf8(std::string_view gbk) { return Decode(gbk); }

}  // namespace engine
