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

void HandlerRegistry::Register(std::string name, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[std::move(name)] = std::move(handler);
}

bool HandlerRegistry::Has(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return handlers_.find(name) != handlers_.end();
}

bool HandlerRegistry::Run(std::string_view name, EventArgs& args) const {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    auto it = handlers_.find(name);
    if (it == handlers_.end() || !it->second) return false;
    handler = it->second;  // a copy: the handler may register others while it runs
  }
  try {
    handler(args);
  } catch (...) {
    // Handlers report through plain values; nothing may cross the window callback.
    trace::CurrentException("handler " + std::string(name));
  }
  return true;
}

bool DispatchEvent(const HandlerRegistry& registry, EventArgs& args) {
  std::string_view name = BoundHandler(args.window, args.control, args.event);
  if (name.empty()) return false;
  if (registry.Run(name, args)) return true;
  trace::Write("lanche: no handler registered for " + std::string(name) + " (" + args.window + " " + args.control +
               " " + std::string(EventName(args.event)) + ")");
  return false;
}

}  // namespace ui
