#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Ui.h"

namespace ui {

// The windows as an in-memory model of their definitions: no display, safe from any
// thread, events dispatched on the calling thread with no lock held. Message boxes and
// number dialogs take scripted answers and are recorded, as are the platform services.
class HeadlessUi final : public Ui {
 public:
  explicit HeadlessUi(const HandlerRegistry& handlers);

  // --- scripting and inspection (tests) -------------------------------------------------
  // Answers taken in order; when none is queued a box answers its first button (Ok/Yes).
  void QueueAnswer(Answer answer);
  // Answers of the number dialog; when none is queued the dialog is cancelled.
  void QueueNumber(std::optional<std::string> typed);
  // Runs while a modal window is shown (typically clicks one of its buttons); a modal
  // window still open afterwards is closed.
  void SetModalScript(std::string window, std::function<void(Ui&)> script);
  // Runs as each message box is shown, before it is answered (the game changing meanwhile).
  void SetBoxScript(std::function<void(const MessageBoxRequest&)> script);
  std::vector<MessageBoxRequest> Boxes() const;
  std::vector<NumberRequest> NumberRequests() const;
  std::vector<std::string> OpenedUrls() const;
  std::string Clipboard() const;
  // As if another program held the clipboard: SetClipboardText fails while it is set.
  void HoldClipboard(bool held);
  // As if another program had the key: RegisterHotKey fails while it is set.
  void RefuseHotKeys(bool refuse);
  std::vector<std::uint64_t> FrameActiveSends() const;
  int WaitedMilliseconds() const;
  // Runs during every WaitPumping, as the messages the wait handles would (a click, say).
  void SetWaitScript(std::function<void()> script);
  // Raises Feedback on the hot key's label; false when the id is not registered.
  bool PressHotKey(int id);
  // Raises Tick when the timer runs (period > 0); false when it is stopped.
  bool FireTimer(std::string_view window, std::string_view timer);
  // A double-click on one cell of a report list: selects the row, then raises
  // ItemDoubleClick with the row and column.
  void DoubleClickCell(std::string_view window, std::string_view control, int row, int column);
  // A key released in a control: raises KeyUp with the virtual key.
  void ReleaseKey(std::string_view window, std::string_view control, unsigned key);
  // The control holding the focus in the window, empty when none.
  std::string Focus(std::string_view window) const;
  // Whether the whole text of an edit box was selected since its text last changed.
  bool AllTextSelected(std::string_view window, std::string_view control) const;

  // --- Ui -------------------------------------------------------------------------------
  bool OpenWindow(std::string_view window) override;
  void ShowModal(std::string_view window) override;
  bool RequestClose(std::string_view window) override;
  void CloseWindow(std::string_view window) override;
  bool IsOpen(std::string_view window) const override;
  std::string Caption(std::string_view window) const override;
  void SetCaption(std::string_view window, std::string_view text) override;
  std::uint64_t Handle(std::string_view window) const override;

  std::string Text(std::string_view window, std::string_view control) const override;
  void SetText(std::string_view window, std::string_view control, std::string_view text) override;
  bool IsVisible(std::string_view window, std::string_view control) const override;
  void SetVisible(std::string_view window, std::string_view control, bool visible) override;
  bool IsEnabled(std::string_view window, std::string_view control) const override;
  void SetEnabled(std::string_view window, std::string_view control, bool enabled) override;
  Rect Bounds(std::string_view window, std::string_view control) const override;
  void Move(std::string_view window, std::string_view control, const Rect& rect) override;
  Colour TextColour(std::string_view window, std::string_view control) const override;
  void SetTextColour(std::string_view window, std::string_view control, Colour colour) override;

  bool IsChecked(std::string_view window, std::string_view control) const override;
  void SetChecked(std::string_view window, std::string_view control, bool checked) override;

  int ItemCount(std::string_view window, std::string_view control) const override;
  std::string ItemText(std::string_view window, std::string_view control, int index) const override;
  std::int64_t ItemData(std::string_view window, std::string_view control, int index) const override;
  std::vector<std::string> Items(std::string_view window, std::string_view control) const override;
  int AddItem(std::string_view window, std::string_view control, std::string_view text,
              std::int64_t data = 0) override;
  void AddItems(std::string_view window, std::string_view control, const std::vector<std::string>& texts) override;
  bool InsertItem(std::string_view window, std::string_view control, int index, std::string_view text,
                  std::int64_t data = 0) override;
  bool RemoveItem(std::string_view window, std::string_view control, int index) override;
  void ClearItems(std::string_view window, std::string_view control) override;
  int Selection(std::string_view window, std::string_view control) const override;
  void SetSelection(std::string_view window, std::string_view control, int index) override;

  std::vector<std::string> Columns(std::string_view window, std::string_view control) const override;
  int RowCount(std::string_view window, std::string_view control) const override;
  std::vector<std::string> Row(std::string_view window, std::string_view control, int row) const override;
  std::string Cell(std::string_view window, std::string_view control, int row, int column) const override;
  void SetCell(std::string_view window, std::string_view control, int row, int column, std::string_view text) override;
  std::int64_t RowData(std::string_view window, std::string_view control, int row) const override;
  void SetRowData(std::string_view window, std::string_view control, int row, std::int64_t data) override;
  int AddRow(std::string_view window, std::string_view control, const std::vector<std::string>& cells,
             std::int64_t data = 0) override;
  bool InsertRow(std::string_view window, std::string_view control, int row, const std::vector<std::string>& cells,
                 std::int64_t data = 0) override;
  bool RemoveRow(std::string_view window, std::string_view control, int row) override;
  void ClearRows(std::string_view window, std::string_view control) override;
  std::vector<int> SelectedRows(std::string_view window, std::string_view control) const override;
  void SetRowSelected(std::string_view window, std::string_view control, int row, bool selected) override;
  int CurrentRow(std::string_view window, std::string_view control) const override;
  void SetVirtualRows(std::string_view window, std::string_view control, int rowCount, CellSource cell) override;
  void RedrawRows(std::string_view window, std::string_view control) override;
  RowRange VisibleRows(std::string_view window, std::string_view control) const override;
  bool IsRowChecked(std::string_view window, std::string_view control, int row) const override;
  void SetRowChecked(std::string_view window, std::string_view control, int row, bool checked) override;
  std::vector<std::int64_t> RowDataList(std::string_view window, std::string_view control) const override;
  std::optional<KeyedRow> RowWithData(std::string_view window, std::string_view control,
                                      std::int64_t data) const override;
  bool SetCellOfData(std::string_view window, std::string_view control, std::int64_t data, int column,
                     std::string_view text, bool onlyUnchecked = false) override;
  // Cells are laid out on a nominal grid: a 2-pixel frame, a 20-pixel header, 16-pixel rows.
  Rect CellBounds(std::string_view window, std::string_view control, int row, int column) const override;

  void SetFocus(std::string_view window, std::string_view control) override;
  void SelectAllText(std::string_view window, std::string_view control) override;

  int TimerPeriod(std::string_view window, std::string_view timer) const override;
  void SetTimerPeriod(std::string_view window, std::string_view timer, int milliseconds) override;
  int Progress(std::string_view window, std::string_view control) const override;
  void SetProgress(std::string_view window, std::string_view control, int value) override;

  using Ui::ShowMessage;
  Answer ShowMessage(const MessageBoxRequest& request) override;
  std::optional<std::string> AskNumber(const NumberRequest& request) override;

  void OpenUrl(std::string_view url) override;
  bool SetClipboardText(std::string_view window, std::string_view text) override;
  int RegisterHotKey(std::string_view window, std::string_view label, unsigned modifiers,
                     unsigned virtualKey) override;
  bool UnregisterHotKey(int id) override;
  void SendFrameActive(std::uint64_t windowHandle) override;

  void PumpMessages() override {}
  void RunOnWindowThread(const std::function<void()>& call) override { call(); }
  void WaitPumping(int milliseconds) override;
  void Raise(std::string_view window, std::string_view control, Event event, int item = -1) override;

 private:
  struct Item {
    std::string text;
    std::int64_t data = 0;
  };
  struct ReportRow {
    std::vector<std::string> cells;
    std::int64_t data = 0;
    bool selected = false;
    bool checked = false;
  };
  struct Control {
    const ControlDef* def = nullptr;
    std::string text;
    Rect rect;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    Colour colour = 0;
    std::vector<Item> items;
    int selection = -1;
    std::vector<ReportRow> rows;
    int currentRow = -1;
    // A list with virtualRows: its count, its cell source and the selected rows.
    int virtualCount = 0;
    CellSource cellSource;
    std::set<int> virtualSelected;
    int period = 0;
    int progress = 0;
    bool allSelected = false;
  };
  struct Window {
    const WindowDef* def = nullptr;
    std::string caption;
    std::string focus;
    std::map<std::string, Control, std::less<>> controls;
  };
  struct HotKey {
    std::string window;
    std::string label;
  };

  Control* Find(std::string_view window, std::string_view control);
  const Control* Find(std::string_view window, std::string_view control) const;
  Window* FindOpen(std::string_view window);
  const Window* FindOpen(std::string_view window) const;
  void Dispatch(std::string_view window, std::string_view control, Event event, int item, bool* refuse = nullptr,
                unsigned key = 0, int column = -1);
  // What a click on a list's row does to it before the handler runs (caller holds the lock).
  void SelectByUser(Control& c, int item);

  const HandlerRegistry& handlers_;
  mutable std::mutex mutex_;
  std::map<std::string, Window, std::less<>> open_;
  std::map<std::string, std::function<void(Ui&)>, std::less<>> modalScripts_;
  std::function<void(const MessageBoxRequest&)> boxScript_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> numbers_;
  std::vector<MessageBoxRequest> boxes_;
  std::vector<NumberRequest> numberRequests_;
  std::vector<std::string> urls_;
  std::string clipboard_;
  bool clipboardHeld_ = false;
  bool refuseHotKeys_ = false;
  std::vector<std::uint64_t> frameSends_;
  std::map<int, HotKey> hotKeys_;
  int nextHotKey_ = 33001;
  int waited_ = 0;
  std::function<void()> waitScript_;
};

}  // namespace ui
