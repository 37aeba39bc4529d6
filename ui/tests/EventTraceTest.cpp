/*
 * Checks what reaches the trace when an event cannot be handled normally: a bound action without a
 * handler, a handler that throws, and a second registration. Each test points the trace at a local
 * vector, dispatches a click on 按钮_高级 and compares the collected lines.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/Trace.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/testing/HeadlessUi.h"

namespace ui {
namespace {

// What the windows swallow on purpose still reaches the developers' trace.
TEST(EventTrace, UnboundHandlersAndThrowingHandlersAreTraced) {
  std::vector<std::string> lines;
  trace::SetSink([&](std::string_view text) { lines.emplace_back(text); });
  HandlerRegistry handlers;
  HeadlessUi ui{handlers};
  EventArgs args{ui, std::string(kMainWindow), "按钮_高级", Event::Clicked};
  EXPECT_FALSE(DispatchEvent(handlers, args));  // bound to "OpenScanner", nothing registered

  handlers.Register(Action::OpenScanner, [](EventArgs&) { throw std::runtime_error("no scanner"); });
  // True although the handler throws: a handler was found and run, and the exception ends in the
  // trace instead of reaching the caller.
  EXPECT_TRUE(DispatchEvent(handlers, args));
  // The sink holds a reference to the local vector, so it is replaced before that vector goes out
  // of scope.
  trace::SetSink({});

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("no handler registered for OpenScanner"), std::string::npos);
  EXPECT_EQ(lines[1], "lanche: exception stopped at handler OpenScanner: no scanner");
}

// A second handler for one action is refused and traced; the first one keeps running.
TEST(EventTrace, ASecondHandlerForOneActionIsRefused) {
  std::vector<std::string> lines;
  trace::SetSink([&](std::string_view text) { lines.emplace_back(text); });
  HandlerRegistry handlers;
  HeadlessUi ui{handlers};
  std::vector<std::string> ran;
  EXPECT_TRUE(handlers.Register(Action::OpenScanner, [&](EventArgs&) { ran.push_back("first"); }));
  EXPECT_FALSE(handlers.Register(Action::OpenScanner, [&](EventArgs&) { ran.push_back("second"); }));
  EventArgs args{ui, std::string(kMainWindow), "按钮_高级", Event::Clicked};
  EXPECT_TRUE(DispatchEvent(handlers, args));
  trace::SetSink({});

  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  // Comparing the whole vector also shows that the successful dispatch traced nothing.
  EXPECT_EQ(lines, std::vector<std::string>{"lanche: a second handler for OpenScanner refused"});
}

}  // namespace
}  // namespace ui
