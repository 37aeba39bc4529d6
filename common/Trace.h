#pragma once
#include <functional>
#include <string_view>

// A trace for developers: what the program swallows on purpose (an exception stopped at a
// window callback or a thread's end, an event bound to no handler) is told to the debugger
// (OutputDebugStringW on Windows; Wine shows it under WINEDEBUG=+debugstr). Nothing is
// written to disk and the player sees nothing.
namespace trace {

void Write(std::string_view text);
// For use inside a catch block: the exception in flight, with where it was stopped.
void CurrentException(std::string_view where);
// Tests watch the trace through this; an empty sink restores the default.
void SetSink(std::function<void(std::string_view)> sink);

}  // namespace trace
