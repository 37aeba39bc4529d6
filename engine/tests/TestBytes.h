#pragma once
#include <string_view>

#include "engine/ByteString.h"

namespace engine {

inline ByteString Bytes(std::string_view text) { return ByteString(text.begin(), text.end()); }

// Reference search: each whole region copy from offset 0, restarting at match + length.
inline void NaiveSearch(TargetAddress start, const ByteString& copy, const ByteString& pattern, HitList& hits) {
  if (pattern.empty()) return;
  for (std::size_t k = 0; k + pattern.size() <= copy.size();) {
    bool match = true;
    for (std::size_t j = 0; j < pattern.size() && match; ++j) match = copy[k + j] == pattern[j];
    if (match) {
      hits.push_back(start + k);
      k += pattern.size();
    } else {
      ++k;
    }
  }
}

}  // namespace engine
