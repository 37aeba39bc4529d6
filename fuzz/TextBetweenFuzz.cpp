// TextBetween with any text and markers: the cut is a piece of the text.
#include "FuzzCheck.h"
#include "online/TextBetween.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int start = data[0] % 8;  // positions are 1-based; 0 and beyond the text included
  const bool ignoreCase = data[1] & 1;
  const auto [text, markers] = SplitAtZero(AsText(data + 2, size - 2));
  const auto [startMarker, endMarker] = SplitAtZero(markers);
  const std::string cut = online::TextBetween(text, startMarker, endMarker, start, ignoreCase);
  FUZZ_CHECK(cut.size() <= text.size());
  if (!cut.empty()) FUZZ_CHECK(text.find(cut) != std::string_view::npos);
  return 0;
}
