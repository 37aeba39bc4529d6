/*
 * Routes an event from a window to the handler of the action bound to it. DispatchEvent takes the
 * action from the definition tables and the registry runs what is stored under it, so windows and
 * handlers meet only in the Action value. The mutex guards the handler array, not the handlers
 * while they run.
 */
#include "ui/Event.h"

#include "ui/Definitions.h"
#include "common/Trace.h"

namespace ui {

std::string_view EventName(Event event) {
  switch (event) {
    case Event::Created: return "Created";
    case Event::CloseQuery: return "CloseQuery";
    case Event::Destroying: return "Destroying";
    case Event::Activated: return "Activated";
    case Event::Clicked: return "Clicked";
    case Event::ItemSelected: return "ItemSelected";
    case Event::ItemDoubleClick: return "ItemDoubleClick";
    case Event::ContentChanged: return "ContentChanged";
    case Event::Tick: return "Tick";
    case Event::Feedback: return "Feedback";
    case Event::LeftButtonDown: return "LeftButtonDown";
    case Event::RightButtonDown: return "RightButtonDown";
    case Event::DoubleClick: return "DoubleClick";
    case Event::KeyUp: return "KeyUp";
    case Event::FocusLost: return "FocusLost";
  }
  return "?";
}

bool HandlerRegistry::Register(Action action, Handler handler) {
  {
    std::lock_guard lock(mutex_);
    // Action values index the array directly, so each must be below kActionCount.
    Handler& slot = handlers_[static_cast<std::size_t>(action)];
    // An empty function counts as a free slot: registering one returns true but leaves the slot
    // open for the next caller.
    if (!slot) {
      slot = std::move(handler);
      return true;
    }
  }
  trace::Write("lanche: a second handler for " + std::string(ActionName(action)) + " refused");
  return false;
}

void HandlerRegistry::Replace(Action action, Handler handler) {
  std::lock_guard lock(mutex_);
  // Overwrites without a check; an empty handler here leaves the action without one.
  handlers_[static_cast<std::size_t>(action)] = std::move(handler);
}

void HandlerRegistry::Clear() {
  std::lock_guard lock(mutex_);
  handlers_ = {};
}

bool HandlerRegistry::Has(Action action) const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(handlers_[static_cast<std::size_t>(action)]);
}

bool HandlerRegistry::Run(Action action, EventArgs& args) const {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    handler = handlers_[static_cast<std::size_t>(action)];  // a copy: the handler may register others while it runs
  }
  if (!handler) return false;
  try {
    handler(args);
  } catch (...) {
    // Handlers report through plain values; nothing may cross the window callback.
    trace::CurrentException("handler " + std::string(ActionName(action)));
  }
  // Also true after a handler threw: the event counts as handled, and whatever it had set in args
  // by then stays.
  return true;
}

bool DispatchEvent(const HandlerRegistry& registry, EventArgs& args) {
  const Action action = BoundAction(args.window, args.control, args.event);
  // An event with nothing bound is dropped silently; only a bound action without a handler is
  // traced.
  if (action == Action::None) return false;
  if (registry.Run(action, args)) return true;
  trace::Write("lanche: no handler registered for " + std::string(ActionName(action)) + " (" + args.window + " " +
               args.control + " " + std::string(EventName(args.event)) + ")");
  return false;
}

}  // namespace ui
