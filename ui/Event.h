#pragma once
#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "ui/Action.h"

// Events a definition can bind and the registry of the handlers of their actions.
namespace ui {

class Ui;

enum class Event {
  Created,          // window built, about to be shown
  CloseQuery,       // the user asks to close; the handler may refuse
  Destroying,       // window about to be destroyed
  Activated,        // window became the active window
  Clicked,          // button, check box, radio button, hyperlink box
  ItemSelected,     // combo box selection changed (also report-list selection)
  ItemDoubleClick,  // list box or report-list item double-clicked
  ContentChanged,   // edit box text changed
  Tick,             // timer period elapsed
  Feedback,         // global hot key aimed at a label
  LeftButtonDown,
  RightButtonDown,
  DoubleClick,
  KeyUp,
  FocusLost,
};

std::string_view EventName(Event event);

// What a handler gets. `control` is empty for window events; `item` is the list item or
// row concerned (-1 when none), for Feedback the hot key's id; `key` the virtual key of
// KeyUp; `column` the cell's column of a double-click on a report list (-1 when none). A
// CloseQuery handler sets `refuse` to keep the window open.
struct EventArgs {
  Ui& ui;
  std::string window;
  std::string control;
  Event event;
  int item = -1;
  unsigned key = 0;
  bool refuse = false;
  int column = -1;
};

using Handler = std::function<void(EventArgs&)>;

// One handler per action. Modules register theirs at start-up; a binding whose action has
// no handler does nothing.
class HandlerRegistry {
 public:
  // False, and traced, when the action has a handler already: the first one stays.
  bool Register(Action action, Handler handler);
  // Puts a stand-in in place of the registered handler (tests of the wired program).
  void Replace(Action action, Handler handler);
  // Forgets every handler (tests that wire other modules onto the same windows).
  void Clear();
  bool Has(Action action) const;
  // Runs the action's handler; false when none is registered. Exceptions stop here.
  bool Run(Action action, EventArgs& args) const;

 private:
  mutable std::mutex mutex_;
  std::array<Handler, kActionCount> handlers_;
};

// Runs the handler bound in the definitions to (window, control, event); true when one ran.
bool DispatchEvent(const HandlerRegistry& registry, EventArgs& args);

}  // namespace ui
