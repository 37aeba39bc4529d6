/*
 * Sends each trace text to the installed sink or, without one, to the debugger; one mutex guards
 * both the choice and the call.
 */
#include "common/Trace.h"

#include <exception>
#include <mutex>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "common/win/WideText.h"
#endif

namespace trace {
namespace {

// A function-local static exists from its first use, so tracing works even during static
// initialisation.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(std::string_view)>& Sink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}

void ToDebugger(std::string_view text) {
#ifdef _WIN32
  OutputDebugStringW(win::Widen(std::string(text) + "\n").c_str());
#else
  (void)text;  // no debugger channel here; tests install a sink
#endif
}

}  // namespace

// The sink runs under the lock, so it must not call Write or SetSink itself.
void Write(std::string_view text) {
  std::lock_guard lock(SinkMutex());
  if (Sink()) {
    Sink()(text);
  } else {
    ToDebugger(text);
  }
}

void CurrentException(std::string_view where) {
  std::string text = "lanche: exception stopped at " + std::string(where);
  try {
    // Rethrowing is how the exception's type is recovered; with none in flight, only the place is
    // written.
    if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
  } catch (const std::exception& e) {
    text += ": ";
    text += e.what();
  } catch (...) {
    text += ": (not a std::exception)";
  }
  Write(text);
}

void SetSink(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(SinkMutex());
  Sink() = std::move(sink);
}

}  // namespace trace
