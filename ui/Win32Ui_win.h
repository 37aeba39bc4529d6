/*
 * Presents the windows, controls, timers and boxes behind the Ui interface as native Win32
 * objects. Callers name a window and a control by text. The names lead through open_ to a Window
 * and from there to a Control, which holds the HWND together with the data mirrored for it. Input
 * travels the other way: Windows calls a static procedure, which has no object of its own, and
 * events leave through handlers_. State is not guarded by a lock; it belongs to the thread that
 * constructed the object, and OnUi or RunOnWindowThread brings other threads there.
 */
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <type_traits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/MessageBoxes_win.h"
#include "ui/Ui.h"
#include "ui/WindowThread_win.h"
#include "common/win/Owned.h"

namespace ui {

// Real windows built from the definitions with the W calls. Construct it on the window
// thread; calls from other threads are carried over to that thread and wait for it (as
// SendMessage does), so a worker must not be joined by the window thread while it may
// still call in.
class Win32Ui final : public Ui {
 public:
  // The registry is kept by reference, so it has to outlive this object. The calling thread
  // becomes the window thread for good, because calls_ notes its id while the members are being
  // built.
  Win32Ui(const HandlerRegistry& handlers, HINSTANCE instance);
  ~Win32Ui() override;
  // A copy would share HWNDs, and each Window's owner pointer would still lead to the object
  // copied from.
  Win32Ui(const Win32Ui&) = delete;
  Win32Ui& operator=(const Win32Ui&) = delete;

  // Runs the window loop until WM_QUIT; it is posted when the last window has closed.
  int RunMessageLoop();
  HWND WindowHwnd(std::string_view window) const;
  // Timers have no window: nullptr.
  HWND ControlHwnd(std::string_view window, std::string_view control) const;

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
  // Takes the whole list in one call, so a worker thread crosses to the window thread once and not
  // once for each text.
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
  // The function is stored with the control and asked for cells later, so whatever it captures
  // must stay alive until it is replaced or the rows are cleared.
  void SetVirtualRows(std::string_view window, std::string_view control, int rowCount, CellSource cell) override;
  void RedrawRows(std::string_view window, std::string_view control) override;
  RowRange VisibleRows(std::string_view window, std::string_view control) const override;
  bool IsRowChecked(std::string_view window, std::string_view control, int row) const override;
  std::vector<std::int64_t> RowDataList(std::string_view window, std::string_view control) const override;
  std::optional<KeyedRow> RowWithData(std::string_view window, std::string_view control,
                                      std::int64_t data) const override;
  // Finds the row by its data and writes in the same call. With two calls from a worker, rows
  // could be added or removed in between and the row number would then mean another row.
  bool SetCellOfData(std::string_view window, std::string_view control, std::int64_t data, int column,
                     std::string_view text, bool onlyUnchecked = false) override;
  void SetRowChecked(std::string_view window, std::string_view control, int row, bool checked) override;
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

  void PumpMessages() override;
  // On the window thread the call runs at once, and an exception reaches the caller. From another
  // thread the caller blocks until the call is done, and an exception is traced there and does not
  // come back.
  void RunOnWindowThread(const std::function<void()>& call) override { calls_.Run(call); }
  void WaitPumping(int milliseconds) override;
  void Raise(std::string_view window, std::string_view control, Event event, int item = -1) override;

 private:
  // The state of one control while its window is open. def is borrowed from the window table and
  // hwnd is a plain handle, so destroying a Control frees neither of them.
  struct Control {
    const ControlDef* def = nullptr;
    HWND hwnd = nullptr;
    int id = 0;
    Rect rect;
    std::vector<std::string> itemTexts;  // list and combo boxes mirror their items here
    // Held apart from itemTexts, so an insertion or removal has to be made in both for an index to
    // mean the same item.
    std::vector<std::int64_t> itemData;
    std::vector<std::vector<std::string>> rows;  // report lists likewise
    // Pairs with rows by index in the same way.
    std::vector<std::int64_t> rowData;
    int virtualCount = 0;  // a list with virtualRows: its rows come from cellSource
    CellSource cellSource;
    // A list view reads the text pointer it was given after the notification has returned, so a
    // local string would be gone by then.
    std::wstring cellBuffer;  // holds the text of the cell last asked for until it is drawn
    int period = 0;
    int progress = 0;
    // Needed beside colour because 0 is itself a valid colour and cannot stand for none set.
    bool hasColour = false;
    Colour colour = 0;
  };
  // One open window. owner leads back to the Win32Ui for code that starts from a bare window
  // procedure. Map nodes do not move, so a Control pointer survives changes to other entries, and
  // std::less<> allows lookup by string_view without building a string.
  struct Window {
    Win32Ui* owner = nullptr;
    const WindowDef* def = nullptr;
    HWND hwnd = nullptr;
    std::map<std::string, Control, std::less<>> controls;
    // Command messages carry a number and not a name; this turns the number back into the key for
    // controls.
    std::map<int, std::string> byId;
  };
  // WM_HOTKEY brings just the id, so the window and label that the event belongs to are kept under
  // it.
  struct HotKey {
    std::string window;
    std::string label;
  };

  // Runs f on the window thread and hands its result back to the calling thread. It is const so
  // that the reading methods can use it too.
  template <typename F>
  auto OnUi(F&& f) const -> decltype(f());

  // Gives a changeable Window even from a const method, since a unique_ptr does not pass its
  // constness on. The pointer is good until the entry leaves open_.
  Window* FindOpen(std::string_view window) const;
  Control* Find(std::string_view window, std::string_view control) const;
  HWND CreateControl(Window& w, Control& c, HWND parent);
  void ApplyRect(const Control& c) const;
  // refuse is for events whose handler may say no; other events leave it null.
  void Fire(Window& w, std::string_view control, Event event, int item = -1, unsigned key = 0,
            bool* refuse = nullptr, int column = -1);
  void FireUserAction(Window& w, Control& c, Event event, int item);
  int RowTotal(const Control& c) const;
  std::string ControlText(const Control& c) const;
  void InsertReportRow(Control& c, int row, const std::vector<std::string>& cells, std::int64_t data);

  LRESULT WindowProc(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(Window& w, WPARAM wParam, LPARAM lParam);
  LRESULT OnNotify(Window& w, LPARAM lParam);
  LRESULT OnControlColour(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
  void OnWindowGone(HWND hwnd);
  // Windows calls this as a plain function without an object, so it must be static and find its
  // Window from the HWND or the creation data.
  static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Has the signature that SetWindowSubclass expects; data is the value given when the subclass
  // was installed.
  static LRESULT CALLBACK ControlSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR id, DWORD_PTR data);

  const HandlerRegistry& handlers_;
  HINSTANCE instance_;
  WindowThreadCalls calls_;
  // A control does not own the font it is given with WM_SETFONT, so both fonts must live as long
  // as the controls drawn with them.
  win::Font font_;
  win::Font linkFont_;
  // Each Window has its own heap block, so its address holds while others open and close.
  std::map<std::string, std::unique_ptr<Window>, std::less<>> open_;
  std::map<int, HotKey> hotKeys_;
  // Applications may use hot key ids up to 0xBFFF, which is 49151, so counting up from 33001
  // leaves 16151 of them.
  int nextHotKey_ = 33001;
  OwnedBoxes boxes_;
};

// Capturing by reference is sound because Run returns after the call has finished, so f and result
// are still on the caller's stack.
template <typename F>
inline auto Win32Ui::OnUi(F&& f) const -> decltype(f()) {
  using R = decltype(f());
  // An optional cannot hold void, so calls without a result need their own branch.
  if constexpr (std::is_void_v<R>) {
    calls_.Run([&] { f(); });
  } else {
    std::optional<R> result;
    calls_.Run([&] { result.emplace(f()); });
    // The result stays empty when f threw on the window thread for another caller. That caller
    // then gets a default value, such as 0 or an empty string, so R must be default constructible.
    return result ? std::move(*result) : R{};
  }
}

}  // namespace ui
