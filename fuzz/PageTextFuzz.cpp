// Page bytes from the network: both readings give well-formed UTF-8 no matter what came in.
#include "FuzzCheck.h"
#include "online/PageText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = AsText(data, size);
  const bool wellFormed = online::IsWellFormedUtf8(bytes);
  const std::string utf8 = online::Utf8PageText(bytes);
  FUZZ_CHECK(online::IsWellFormedUtf8(utf8));
  FUZZ_CHECK(utf8.size() <= bytes.size());
  if (!wellFormed) FUZZ_CHECK(utf8.empty());
  const std::string either = online::GbkOrUtf8PageText(bytes);
  FUZZ_CHECK(online::IsWellFormedUtf8(either));
  if (wellFormed) FUZZ_CHECK(either == utf8 || either == bytes);
  return 0;
}
