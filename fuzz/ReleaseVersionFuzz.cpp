// Version texts from the download page: parsing never fails loud, and the order is a
// proper one (reflexive, antisymmetric).
#include "FuzzCheck.h"
#include "online/ReleaseVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [left, right] = SplitAtZero(AsText(data, size));
  const auto a = online::ReleaseVersion::Parse(left);
  const auto b = online::ReleaseVersion::Parse(right);
  if (a) FUZZ_CHECK((*a <=> *a) == 0);
  if (a && b) {
    const auto ab = *a <=> *b;
    const auto ba = *b <=> *a;
    FUZZ_CHECK((ab < 0) == (ba > 0));
    FUZZ_CHECK((ab == 0) == (ba == 0));
    FUZZ_CHECK((ab == 0) == (*a == *b));
  }
  return 0;
}
