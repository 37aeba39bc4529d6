#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/Jobs.h"
#include "common/Trace.h"

// The stop cuts a job's sleep short and refuses new jobs; the join serves the pump while it
// waits (a job may be waiting for what the pump serves, as for the window thread), and what
// a job throws stops at the thread's edge and is traced with the owner's name.
TEST(Jobs, StopCutsSleepsJoinServesThePumpAndThrownExceptionsAreTraced) {
  std::mutex linesMutex;
  std::vector<std::string> lines;
  trace::SetSink([&](std::string_view text) {
    const std::lock_guard lock(linesMutex);
    lines.emplace_back(text);
  });

  std::atomic<bool> sleptThrough{true};
  std::atomic<int> pumped{0};
  std::atomic<bool> served{false};
  {
    common::Jobs jobs("a test job");
    ASSERT_TRUE(jobs.Start([&] { sleptThrough = jobs.Sleep(60000); }));
    ASSERT_TRUE(jobs.Start([] { throw std::runtime_error("boom"); }));
    ASSERT_TRUE(jobs.Start([&] {
      for (int i = 0; i < 60000 && pumped == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      served = pumped > 0;
    }));
    EXPECT_FALSE(jobs.Join(0)) << "the sleeper cannot have ended";

    jobs.RequestStop();
    EXPECT_FALSE(jobs.Start([] { ADD_FAILURE() << "a job started after the stop ran"; }));
    EXPECT_TRUE(jobs.JoinPumping([&] { ++pumped; }));
    EXPECT_EQ(jobs.Running(), 0u);
  }
  trace::SetSink({});
  EXPECT_FALSE(sleptThrough);
  EXPECT_TRUE(served);
  EXPECT_EQ(lines, (std::vector<std::string>{"lanche: exception stopped at a test job: boom"}));
}
