// GBK both ways: any bytes decode to well-formed UTF-8, and what the encoder writes
// decodes to text that encodes to the same bytes again.
#include "FuzzCheck.h"
#include "engine/Gbk.h"
#include "online/PageText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = AsText(data, size);
  const std::string utf8 = engine::GbkToUtf8(bytes);
  FUZZ_CHECK(online::IsWellFormedUtf8(utf8));
  const engine::ByteString gbk = engine::GbkText(bytes);  // the same bytes read as (possibly broken) UTF-8
  FUZZ_CHECK(engine::GbkText(engine::GbkToUtf8(gbk)) == gbk);
  FUZZ_CHECK(gbk.size() <= 2 * bytes.size());
  return 0;
}
