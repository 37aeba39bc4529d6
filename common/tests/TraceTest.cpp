/*
 * Collects trace lines through a sink and checks the text for a standard exception and for a
 * thrown int.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/Trace.h"

TEST(Trace, SwallowedExceptionsAreToldWithWhereAndWhat) {
  std::vector<std::string> lines;
  trace::SetSink([&](std::string_view text) { lines.emplace_back(text); });
  try {
    throw std::runtime_error("boom");
  } catch (...) {
    trace::CurrentException("a timer tick");
  }
  try {
    throw 42;
  } catch (...) {
    trace::CurrentException("a worker");
  }
  // The sink holds a reference to the local `lines`, so it is removed before they go.
  trace::SetSink({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "lanche: exception stopped at a timer tick: boom");
  EXPECT_EQ(lines[1], "lanche: exception stopped at a worker: (not a std::exception)");
}
