#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Event.h"

// The one way handlers reach windows and controls: every control is addressed by its
// window name and its control name, texts are UTF-8. Two backends implement it: Win32
// (real windows built from the definitions) and headless (an in-memory model of the same
// definitions, for tests and worker threads).
//
// Every call may come from any thread. Calls on an unknown window or control, or on a
// window that is not open, do nothing and return the empty value (0, -1, "", false).
// Event handlers run on the window thread (Win32) or on the calling thread (headless).
namespace ui {

// A colour in the COLORREF layout: 0x00BBGGRR.
using Colour = std::uint32_t;

// Left and top are relative to the parent (the window's client area or the group box).
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Question, Warning, Error };
enum class Answer { Ok, Cancel, Yes, No };

inline constexpr std::string_view kDefaultBoxTitle = "信息：";

// A task-modal box without an owner window, unless `owner` names one: the box then stays
// above that window without disabling it (a worker's box while the window stays usable),
// and goes when the window closes, answering as its Cancel, No or OK button would. A box
// whose owner is not open is not shown and answers the same way.
struct MessageBoxRequest {
  std::string text;
  std::string title = std::string(kDefaultBoxTitle);
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  std::string owner = {};
  bool operator==(const MessageBoxRequest&) const = default;
};

// The answer of a box that is closed without a button press.
inline Answer DismissedAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
  }
  return Answer::Cancel;
}

// The input dialog for an integer; the answer is the text typed.
struct NumberRequest {
  std::string prompt;
  std::string title;
  std::string defaultText;
  bool operator==(const NumberRequest&) const = default;
};

class Ui {
 public:
  virtual ~Ui() = default;

  // --- windows --------------------------------------------------------------------------
  // Builds the window from its definition (its controls start from the definition each
  // time), raises Created, shows it modeless. An open window is only brought to the front.
  virtual bool OpenWindow(std::string_view window) = 0;
  // Like OpenWindow, but returns only when the window has been closed.
  virtual void ShowModal(std::string_view window) = 0;
  // As if the user closed it: raises CloseQuery (a handler may refuse), then Destroying.
  // Returns whether the window is gone.
  virtual bool RequestClose(std::string_view window) = 0;
  // Destroys at once (no CloseQuery); Destroying is still raised.
  virtual void CloseWindow(std::string_view window) = 0;
  virtual bool IsOpen(std::string_view window) const = 0;
  virtual std::string Caption(std::string_view window) const = 0;
  virtual void SetCaption(std::string_view window, std::string_view text) = 0;
  // An opaque id of the real window (HWND on Windows), 0 when not open.
  virtual std::uint64_t Handle(std::string_view window) const = 0;

  // --- any control ----------------------------------------------------------------------
  // The caption or content. For a combo box: the selected item's text. Setting an edit
  // box to a different text raises ContentChanged, as typing does; setting the same
  // text raises nothing.
  virtual std::string Text(std::string_view window, std::string_view control) const = 0;
  virtual void SetText(std::string_view window, std::string_view control, std::string_view text) = 0;
  virtual bool IsVisible(std::string_view window, std::string_view control) const = 0;
  virtual void SetVisible(std::string_view window, std::string_view control, bool visible) = 0;
  virtual bool IsEnabled(std::string_view window, std::string_view control) const = 0;
  virtual void SetEnabled(std::string_view window, std::string_view control, bool enabled) = 0;
  virtual Rect Bounds(std::string_view window, std::string_view control) const = 0;
  virtual void Move(std::string_view window, std::string_view control, const Rect& rect) = 0;
  void MoveTo(std::string_view window, std::string_view control, int left, int top) {
    Rect r = Bounds(window, control);
    r.left = left;
    r.top = top;
    Move(window, control, r);
  }
  virtual Colour TextColour(std::string_view window, std::string_view control) const = 0;
  virtual void SetTextColour(std::string_view window, std::string_view control, Colour colour) = 0;

  // --- check boxes and radio buttons ----------------------------------------------------
  virtual bool IsChecked(std::string_view window, std::string_view control) const = 0;
  virtual void SetChecked(std::string_view window, std::string_view control, bool checked) = 0;

  // --- items of list boxes and combo boxes ----------------------------------------------
  virtual int ItemCount(std::string_view window, std::string_view control) const = 0;
  virtual std::string ItemText(std::string_view window, std::string_view control, int index) const = 0;
  virtual std::int64_t ItemData(std::string_view window, std::string_view control, int index) const = 0;
  virtual std::vector<std::string> Items(std::string_view window, std::string_view control) const = 0;
  // Returns the new item's index, -1 when there is no such list.
  virtual int AddItem(std::string_view window, std::string_view control, std::string_view text,
                      std::int64_t data = 0) = 0;
  // Appends many items at once (record lists take thousands).
  virtual void AddItems(std::string_view window, std::string_view control,
                        const std::vector<std::string>& texts) = 0;
  // index == count appends; returns false when the index is out of range.
  virtual bool InsertItem(std::string_view window, std::string_view control, int index,
                          std::string_view text, std::int64_t data = 0) = 0;
  virtual bool RemoveItem(std::string_view window, std::string_view control, int index) = 0;
  virtual void ClearItems(std::string_view window, std::string_view control) = 0;
  // -1 when nothing is selected.
  virtual int Selection(std::string_view window, std::string_view control) const = 0;
  virtual void SetSelection(std::string_view window, std::string_view control, int index) = 0;

  // --- report lists ---------------------------------------------------------------------
  virtual std::vector<std::string> Columns(std::string_view window, std::string_view control) const = 0;
  virtual int RowCount(std::string_view window, std::string_view control) const = 0;
  virtual std::vector<std::string> Row(std::string_view window, std::string_view control, int row) const = 0;
  virtual std::string Cell(std::string_view window, std::string_view control, int row, int column) const = 0;
  virtual void SetCell(std::string_view window, std::string_view control, int row, int column,
                       std::string_view text) = 0;
  virtual std::int64_t RowData(std::string_view window, std::string_view control, int row) const = 0;
  virtual void SetRowData(std::string_view window, std::string_view control, int row, std::int64_t data) = 0;
  // Missing cells are empty, extra cells are dropped. Returns the row index or -1.
  virtual int AddRow(std::string_view window, std::string_view control, const std::vector<std::string>& cells,
                     std::int64_t data = 0) = 0;
  virtual bool InsertRow(std::string_view window, std::string_view control, int row,
                         const std::vector<std::string>& cells, std::int64_t data = 0) = 0;
  virtual bool RemoveRow(std::string_view window, std::string_view control, int row) = 0;
  virtual void ClearRows(std::string_view window, std::string_view control) = 0;
  // In ascending order.
  virtual std::vector<int> SelectedRows(std::string_view window, std::string_view control) const = 0;
  virtual void SetRowSelected(std::string_view window, std::string_view control, int row, bool selected) = 0;
  // The focused ("current") row, -1 when none.
  virtual int CurrentRow(std::string_view window, std::string_view control) const = 0;
  // Where one cell lies, in the coordinates of the list's parent (those of Bounds and Move),
  // so that a sibling control can be laid over it; empty when there is no such cell.
  virtual Rect CellBounds(std::string_view window, std::string_view control, int row, int column) const = 0;

  // --- keyboard focus -------------------------------------------------------------------
  // The control that had the focus before raises FocusLost.
  virtual void SetFocus(std::string_view window, std::string_view control) = 0;
  // Selects the whole text of an edit box, as a click into a field to be retyped would.
  virtual void SelectAllText(std::string_view window, std::string_view control) = 0;

  // --- report lists whose rows the program keeps (definitions marked virtualRows) -------
  // Such a list holds no texts: it shows `rowCount` rows and asks `cell` for each text it
  // draws, on the window thread, so `cell` must not call back into the Ui. Calling it again
  // redraws the rows on screen; a changed count clears the selection. Row reads (RowCount,
  // Cell, Row) and the selection work as on any list; AddRow, SetCell, RemoveRow and the
  // like do nothing there, ClearRows empties it.
  using CellSource = std::function<std::string(int row, int column)>;
  virtual void SetVirtualRows(std::string_view window, std::string_view control, int rowCount,
                              CellSource cell) = 0;
  // Draws the rows on screen again, asking the source anew; the count stays.
  virtual void RedrawRows(std::string_view window, std::string_view control) = 0;
  // The rows on screen: the first one and how many fit (headless: from 0, kHeadlessPageRows).
  struct RowRange {
    int first = 0;
    int count = 0;
  };
  static constexpr int kHeadlessPageRows = 13;
  virtual RowRange VisibleRows(std::string_view window, std::string_view control) const = 0;

  // --- check boxes of report-list rows (definitions marked rowCheckBoxes) ---------------
  virtual bool IsRowChecked(std::string_view window, std::string_view control, int row) const = 0;
  virtual void SetRowChecked(std::string_view window, std::string_view control, int row, bool checked) = 0;

  // --- rows known by their data, for workers --------------------------------------------
  // A worker's read and write of one row must not land on another: the window thread may
  // remove rows in between, which shifts every index. Each call finds the row by its data
  // and acts on it in one step.
  struct KeyedRow {
    int row = -1;
    std::vector<std::string> cells;
    bool checked = false;
  };
  // The data of every row, in order.
  virtual std::vector<std::int64_t> RowDataList(std::string_view window, std::string_view control) const = 0;
  // The first row whose data is `data`, whole; nothing when no row has it (any longer).
  virtual std::optional<KeyedRow> RowWithData(std::string_view window, std::string_view control,
                                              std::int64_t data) const = 0;
  // Sets one cell of that row; with `onlyUnchecked`, only while its box is not ticked. False
  // when nothing was set.
  virtual bool SetCellOfData(std::string_view window, std::string_view control, std::int64_t data, int column,
                             std::string_view text, bool onlyUnchecked = false) = 0;

  // --- timers and progress bars ---------------------------------------------------------
  // Milliseconds; 0 stops the timer.
  virtual int TimerPeriod(std::string_view window, std::string_view timer) const = 0;
  virtual void SetTimerPeriod(std::string_view window, std::string_view timer, int milliseconds) = 0;
  virtual int Progress(std::string_view window, std::string_view control) const = 0;
  virtual void SetProgress(std::string_view window, std::string_view control, int value) = 0;

  // --- boxes and dialogs ----------------------------------------------------------------
  virtual Answer ShowMessage(const MessageBoxRequest& request) = 0;
  Answer ShowMessage(std::string_view text, std::string_view title = kDefaultBoxTitle,
                     Buttons buttons = Buttons::Ok, Icon icon = Icon::None) {
    return ShowMessage(MessageBoxRequest{std::string(text), std::string(title), buttons, icon});
  }
  // The text typed, or nothing when cancelled.
  virtual std::optional<std::string> AskNumber(const NumberRequest& request) = 0;

  // --- platform services ----------------------------------------------------------------
  // Opens an address in the default browser ("open"); an empty address does nothing.
  virtual void OpenUrl(std::string_view url) = 0;
  // Replaces the clipboard's content with the text, the window (open) as the clipboard's
  // owner; false when the clipboard could not be had (another program holds it).
  virtual bool SetClipboardText(std::string_view window, std::string_view text) = 0;
  // A global hot key whose press raises Feedback on the label, with the id as the event's
  // item. Returns the id (counted up
  // from 33001), 0 on failure. `modifiers` uses the MOD_* bits, `virtualKey` the VK_* codes.
  virtual int RegisterHotKey(std::string_view window, std::string_view label, unsigned modifiers,
                             unsigned virtualKey) = 0;
  virtual bool UnregisterHotKey(int id) = 0;
  // Sends the non-client activation message (draw the frame active) to a real window;
  // a handle of 0 does nothing.
  virtual void SendFrameActive(std::uint64_t windowHandle) = 0;

  // --- the window thread ----------------------------------------------------------------
  // Handles the pending messages of the calling thread (the engine's yield on the window
  // thread); the headless backend has none.
  virtual void PumpMessages() = 0;
  // Runs `call` on the window thread and returns when it has run (at once when called there).
  virtual void RunOnWindowThread(const std::function<void()>& call) = 0;
  // Waits while the window thread keeps handling messages.
  virtual void WaitPumping(int milliseconds) = 0;
  // Raises an event as if the user had caused it (runs the bound handler, if any).
  virtual void Raise(std::string_view window, std::string_view control, Event event, int item = -1) = 0;
};

}  // namespace ui
