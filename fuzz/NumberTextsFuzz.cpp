// Hex byte texts, decimal numbers and address texts typed by the player or read back from
// the record lists: fixed sizes, and the round trips the program relies on.
#include <cstring>

#include "FuzzCheck.h"
#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  FUZZ_CHECK(engine::HexByteText(text).size() <= text.size() + 1);
  FUZZ_CHECK(engine::HexByteText(engine::TextAsHexBytes(text)) == engine::GbkText(text));
  FUZZ_CHECK(engine::DecimalDouble(text).size() == 8);
  FUZZ_CHECK(engine::Int16(text).size() == 2);
  FUZZ_CHECK(engine::Int32(text).size() == 4);
  FUZZ_CHECK(engine::Int64(text).size() == 8);
  (void)engine::HexAddress(text);
  (void)engine::TextToDouble(text);
  (void)engine::TextToInt64(text);
  (void)engine::FormatNumber(engine::TextToDouble(text));
  FUZZ_CHECK(engine::Trim(text).size() <= text.size());
  (void)engine::ParseAddressText(text, 32);
  (void)engine::ParseAddressText(text, 64);
  if (size >= 8) {
    std::uint64_t value = 0;
    std::memcpy(&value, data, sizeof value);
    const engine::TargetAddress a32 = static_cast<std::uint32_t>(value);
    FUZZ_CHECK(engine::ParseAddressText(engine::AddressText(a32, 32), 32) == a32);
    FUZZ_CHECK(engine::ParseAddressText(engine::AddressText(value, 64), 64) == value);
  }
  return 0;
}
