#include <gtest/gtest.h>

#include <random>

#include "TestBytes.h"
#include "engine/FindPattern.h"

namespace engine {

namespace {

std::size_t NaiveFind(const ByteString& data, const ByteString& pattern, std::size_t from) {
  if (pattern.empty()) return kNoMatch;
  for (std::size_t k = from; k + pattern.size() <= data.size(); ++k)
    if (std::equal(pattern.begin(), pattern.end(), data.begin() + static_cast<std::ptrdiff_t>(k))) return k;
  return kNoMatch;
}

std::size_t Find(const ByteString& data, const ByteString& pattern, std::size_t from) {
  return FindPattern(data.data(), data.size(), pattern.data(), pattern.size(), from);
}

TEST(FindPatternTest, EdgeCases) {
  const ByteString data = Bytes("abcabcab");
  EXPECT_EQ(Find(data, Bytes("ab"), 0), 0u);
  EXPECT_EQ(Find(data, Bytes("ab"), 1), 3u);
  EXPECT_EQ(Find(data, Bytes("ab"), 6), 6u);  // the very end
  EXPECT_EQ(Find(data, Bytes("ab"), 7), kNoMatch);
  EXPECT_EQ(Find(data, Bytes("ab"), 100), kNoMatch);
  EXPECT_EQ(Find(data, ByteString{}, 0), kNoMatch);
  EXPECT_EQ(Find(data, Bytes("abcabcabc"), 0), kNoMatch);
  EXPECT_EQ(Find(ByteString{}, Bytes("a"), 0), kNoMatch);
  EXPECT_EQ(Find(data, data, 0), 0u);
}

// Small alphabets give many partial and overlapping matches; lengths around the 64-byte
// blocks of the vector path put matches across block edges and into the scalar tail.
TEST(FindPatternTest, AgreesWithAByteByByteSearch) {
  std::mt19937 random(7);
  for (int alphabet : {2, 3, 256}) {
    for (int round = 0; round < 400; ++round) {
      ByteString data(random() % 300);
      for (auto& b : data) b = static_cast<std::uint8_t>(0xF0 + random() % alphabet);
      ByteString pattern(1 + random() % 9);
      for (auto& b : pattern) b = static_cast<std::uint8_t>(0xF0 + random() % alphabet);
      if (!data.empty() && random() % 2) {  // plant it so long patterns match too
        const std::size_t at = random() % data.size();
        for (std::size_t j = 0; j < pattern.size() && at + j < data.size(); ++j) data[at + j] = pattern[j];
      }
      const std::size_t from = data.empty() ? 0 : random() % (data.size() + 2);
      ASSERT_EQ(Find(data, pattern, from), NaiveFind(data, pattern, from))
          << "alphabet " << alphabet << " round " << round;
    }
  }
}

}  // namespace

}  // namespace engine
