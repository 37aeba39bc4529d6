/*
 * Strips ASCII and full-width blanks from UTF-8 text, either at both ends or throughout. Both
 * functions work on bytes and return a new string, so the input view is left as it was.
 */
#include "online/Blanks.h"

namespace {

constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";

// Length of the blank starting at text[at], 0 when none starts there.
std::size_t BlankAt(std::string_view text, std::size_t at) {
  if (text[at] == ' ') return 1;
  // Near the end substr gives fewer than three bytes, which cannot match, so nothing past the text
  // is read.
  if (text.substr(at, kFullWidthBlank.size()) == kFullWidthBlank) return kFullWidthBlank.size();
  return 0;
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size()) {
    std::size_t n = BlankAt(text, first);
    if (n == 0) break;
    first += n;
  }
  std::size_t last = text.size();
  // Stops at first, so a text of blanks alone gives an empty string and no byte is trimmed twice.
  while (last > first) {
    if (text[last - 1] == ' ') {
      --last;
    } else if (last - first >= kFullWidthBlank.size() &&
               text.substr(last - kFullWidthBlank.size(), kFullWidthBlank.size()) == kFullWidthBlank) {
      last -= kFullWidthBlank.size();
    } else {
      break;
    }
  }
  return std::string(text.substr(first, last - first));
}

std::string RemoveBlanks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t n = BlankAt(text, at);
    if (n == 0) kept += text[at++];
    else at += n;
  }
  return kept;
}
