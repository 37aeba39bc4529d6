#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/OrderedWork.h"

namespace engine {

struct Counter {
  int made = 0;  // pieces made by this thread
};

// Taken in number order whatever thread made them; a `take` that says stop leaves the pieces
// beyond the window unmade; something thrown by a piece comes out once every thread is joined.
TEST(OrderedWork, TakesInOrderStopsWhenToldAndPassesOnWhatWasThrown) {
  for (unsigned workers : {1u, 2u, 5u}) {
    std::vector<std::size_t> taken;
    std::atomic<int> made{0};
    RunInOrder<Counter, std::size_t>(
        200, workers, 3,
        [&](Counter& counter, std::size_t i) {
          ++counter.made;
          ++made;
          return i * 10;
        },
        [&](std::size_t i, std::size_t& result) {
          EXPECT_EQ(result, i * 10);
          taken.push_back(i);
          return true;
        });
    ASSERT_EQ(taken.size(), 200u) << workers;
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
    EXPECT_EQ(made.load(), 200);

    made = 0;
    std::size_t last = 0;
    RunInOrder<Counter, int>(
        1000, workers, 4, [&](Counter&, std::size_t) { return ++made, 0; },
        [&](std::size_t i, int&) {
          last = i;
          return i < 10;
        });
    EXPECT_EQ(last, 10u);
    EXPECT_LE(made.load(), 10 + 1 + 4 + static_cast<int>(workers));

    EXPECT_THROW((RunInOrder<Counter, int>(
                     100, workers, 4,
                     [&](Counter&, std::size_t i) {
                       if (i == 17) throw std::runtime_error("piece");
                       return 0;
                     },
                     [&](std::size_t, int&) { return true; })),
                 std::runtime_error);
  }
}

}  // namespace engine
