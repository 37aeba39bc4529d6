/*
 * Carries out reads and changes of single controls, addressed by window and control name, on the
 * real Win32 windows. A public call passes a lambda to OnUi, which looks the control up with Find
 * and answers an unknown one with the empty value; the lambdas capture by reference, so the work
 * must be done before OnUi returns. What the user can change (selection, ticks, typed text) is
 * asked from the window, while item texts, row texts and row data come from vectors in the model.
 * Those vectors match the window by index only, so each insert or removal has to touch both in the
 * same step. At the end, simulated user actions bring a control into its new state first and then
 * fire its event.
 */
#include "ui/Win32Ui_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "common/win/WideText.h"

// The control calls of the Win32 backend. Items of list and combo boxes and the rows of
// report lists are mirrored in the model (only the program changes them), so reading a
// record list of thousands of addresses needs no round trip per item.
namespace ui {
namespace {

// A combo box narrower than its items opens a list wide enough to read them whole.
void FitDroppedWidth(HWND combo) {
  // The combo's window and its DC are kept together, as giving a DC back needs both.
  const win::WindowDc windowDc({combo, GetDC(combo)});
  if (!windowDc) return;
  HDC dc = windowDc.Get().dc;
  // A DC from GetDC starts with the system font, so the combo's own font is selected; otherwise
  // the widths would be those of other glyphs. The old font goes back in once the measuring is
  // done.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)));
  int widest = 0;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    // CB_GETLBTEXT takes no buffer size, so the length is checked first. 255 characters and the
    // terminator just fit; a longer item is left out of the measuring.
    if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) >= 256) continue;
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    widest = std::max<int>(widest, size.cx);
  }
  SelectObject(dc, old);
  RECT r{};
  GetWindowRect(combo, &r);
  // The list never gets narrower than the combo itself. With a widest text of 200 and an edge of
  // 2, the list wants 200 + 4 + 8 = 212: a combo 120 wide gets 212, one 300 wide keeps 300.
  SendMessageW(combo, CB_SETDROPPEDWIDTH, std::max<int>(r.right - r.left, widest + 2 * GetSystemMetrics(SM_CXEDGE) + 8), 0);
}

// The kinds whose text SetText compares before writing, and on which SelectAllText acts.
bool IsTextBox(Kind kind) { return kind == Kind::EditBox || kind == Kind::RichText; }

// The length Windows reports may be larger than the text really is, so the buffer is sized by it
// and then cut to the count copied. For "abc" that is a buffer of 4, with the terminator, cut back
// to 3.
std::string WindowText(HWND h) {
  int n = GetWindowTextLengthW(h);
  if (n <= 0) return {};
  std::wstring buffer(n + 1, L'\0');
  n = GetWindowTextW(h, buffer.data(), n + 1);
  buffer.resize(n > 0 ? n : 0);
  return win::Narrow(buffer);
}

// The size is cast to int so that -1, the "no selection" answer of combo and list boxes, compares
// as below the range instead of as a huge unsigned number.
template <typename List>
bool InRange(const List& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size());
}

// Writes to the window only; the caller keeps c.rows in step. The wide copy is needed because
// pszText is not const, and it outlives the message because SendMessageW returns only when that is
// handled.
void SetReportCell(HWND h, int row, int column, const std::string& text) {
  std::wstring wide = win::Widen(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(h, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// Must run inside OnUi, as it talks to the control directly. For combo and list boxes the window
// gives only the selected index and the text comes from the mirror, so the two must have the same
// order.
std::string Win32Ui::ControlText(const Control& c) const {
  switch (c.def->kind) {
    case Kind::ComboBox: {
      int sel = static_cast<int>(SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0));
      return InRange(c.itemTexts, sel) ? c.itemTexts[sel] : std::string();
    }
    case Kind::ListBox: {
      int sel = static_cast<int>(SendMessageW(c.hwnd, LB_GETCURSEL, 0, 0));
      return InRange(c.itemTexts, sel) ? c.itemTexts[sel] : std::string();
    }
    case Kind::Timer:
    case Kind::ReportList:
      return {};
    default:
      return c.hwnd ? WindowText(c.hwnd) : std::string();
  }
}

std::string Win32Ui::Text(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> std::string {
    const Control* c = Find(window, control);
    return c ? ControlText(*c) : std::string();
  });
}

void Win32Ui::SetText(std::string_view window, std::string_view control, std::string_view text) {
  OnUi([&] {
    Control* c = Find(window, control);
    if (!c || !c->hwnd) return;
    switch (c->def->kind) {
      case Kind::ComboBox: {
        // Picks the first item with exactly this text; without a match the selection stays as it
        // was. CB_SETCURSEL sends no selection notice, so no handler runs.
        auto it = std::find(c->itemTexts.begin(), c->itemTexts.end(), text);
        if (it != c->itemTexts.end()) SendMessageW(c->hwnd, CB_SETCURSEL, it - c->itemTexts.begin(), 0);
        return;
      }
      // Lists have no single text to set; their content goes through the item and row calls.
      case Kind::ListBox:
      case Kind::ReportList:
        return;
      default:
        break;
    }
    // The same text again raises no ContentChanged, so handlers that write back settle.
    if (IsTextBox(c->def->kind) && WindowText(c->hwnd) == text) return;
    SetWindowTextW(c->hwnd, win::Widen(text).c_str());
  });
}

bool Win32Ui::IsVisible(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> bool {
    const Control* c = Find(window, control);
    // Reads the control's own style bit. IsWindowVisible would also look at the parents and call a
    // control hidden just because its group box is.
    return c && c->hwnd && (GetWindowLongPtrW(c->hwnd, GWL_STYLE) & WS_VISIBLE);
  });
}

void Win32Ui::SetVisible(std::string_view window, std::string_view control, bool visible) {
  OnUi([&] {
    // SW_SHOWNA shows the control without activating it, so showing one from a timer or a worker
    // does not take the focus from where the user is typing.
    if (Control* c = Find(window, control); c && c->hwnd) ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
  });
}

bool Win32Ui::IsEnabled(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> bool {
    const Control* c = Find(window, control);
    // A control without a window has nothing that could be disabled, so it counts as enabled; an
    // unknown control does not.
    return c && (c->hwnd ? IsWindowEnabled(c->hwnd) != FALSE : true);
  });
}

void Win32Ui::SetEnabled(std::string_view window, std::string_view control, bool enabled) {
  OnUi([&] {
    if (Control* c = Find(window, control); c && c->hwnd) {
      EnableWindow(c->hwnd, enabled);
      // A group box paints its own frame and background, so a full repaint is asked for after the
      // change.
      if (c->def->kind == Kind::GroupBox) InvalidateRect(c->hwnd, nullptr, TRUE);
    }
  });
}

Rect Win32Ui::Bounds(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> Rect {
    const Control* c = Find(window, control);
    // The rectangle last stored in the model, not measured from the window, so it also answers for
    // a control that has none.
    return c ? c->rect : Rect{};
  });
}

void Win32Ui::Move(std::string_view window, std::string_view control, const Rect& rect) {
  OnUi([&] {
    if (Control* c = Find(window, control)) {
      // ApplyRect is handed only the control, so the new rectangle has to be stored in it first.
      c->rect = rect;
      ApplyRect(*c);
    }
  });
}

Colour Win32Ui::TextColour(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> Colour {
    const Control* c = Find(window, control);
    // 0 is also black, so the answer alone does not tell a control set to black from one without a
    // colour.
    return c && c->hasColour ? c->colour : 0;
  });
}

void Win32Ui::SetTextColour(std::string_view window, std::string_view control, Colour colour) {
  OnUi([&] {
    if (Control* c = Find(window, control)) {
      // The flag is what tells a colour of 0 that was set from no colour at all. The colour is
      // kept in the model only, so the window has to be repainted to show it.
      c->hasColour = true;
      c->colour = colour;
      if (c->hwnd) InvalidateRect(c->hwnd, nullptr, TRUE);
    }
  });
}

bool Win32Ui::IsChecked(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> bool {
    const Control* c = Find(window, control);
    // The state lives in the button, since the user changes it there. A third, indeterminate state
    // would count as not checked.
    return c && c->hwnd && (c->def->kind == Kind::CheckBox || c->def->kind == Kind::RadioButton) &&
           SendMessageW(c->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  });
}

void Win32Ui::SetChecked(std::string_view window, std::string_view control, bool checked) {
  OnUi([&] {
    Control* c = Find(window, control);
    // BM_SETCHECK sends no click notice, so no handler runs. It also leaves the other radio
    // buttons of the group alone; only FireUserAction unticks those.
    if (c && c->hwnd && (c->def->kind == Kind::CheckBox || c->def->kind == Kind::RadioButton))
      SendMessageW(c->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  });
}

// --- items -----------------------------------------------------------------------------------

int Win32Ui::ItemCount(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> int {
    const Control* c = Find(window, control);
    // Counted in the mirror without asking the window; a control that holds no items gives 0.
    return c ? static_cast<int>(c->itemTexts.size()) : 0;
  });
}

std::string Win32Ui::ItemText(std::string_view window, std::string_view control, int index) const {
  return OnUi([&]() -> std::string {
    const Control* c = Find(window, control);
    return c && InRange(c->itemTexts, index) ? c->itemTexts[index] : std::string();
  });
}

std::int64_t Win32Ui::ItemData(std::string_view window, std::string_view control, int index) const {
  return OnUi([&]() -> std::int64_t {
    const Control* c = Find(window, control);
    // The number is kept only in the model, at the same index as the text. 0 may mean an item
    // added without data or no such item.
    return c && InRange(c->itemData, index) ? c->itemData[index] : 0;
  });
}

std::vector<std::string> Win32Ui::Items(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> std::vector<std::string> {
    const Control* c = Find(window, control);
    return c ? c->itemTexts : std::vector<std::string>();
  });
}

bool Win32Ui::InsertItem(std::string_view window, std::string_view control, int index, std::string_view text,
                         std::int64_t data) {
  return OnUi([&]() -> bool {
    Control* c = Find(window, control);
    // An index equal to the count is allowed and appends: with three items, 3 is valid and 4 is
    // not.
    if (!c || !c->hwnd || index < 0 || index > static_cast<int>(c->itemTexts.size())) return false;
    const bool combo = c->def->kind == Kind::ComboBox;
    if (!combo && c->def->kind != Kind::ListBox) return false;
    std::wstring wide = win::Widen(text);
    // The INSERTSTRING messages put the item exactly where told. The ADDSTRING ones would sort it
    // in a sorted list, and the mirror's indices would then name other items.
    LRESULT r = SendMessageW(c->hwnd, combo ? CB_INSERTSTRING : LB_INSERTSTRING, index,
                             reinterpret_cast<LPARAM>(wide.c_str()));
    // The control goes first: when it refuses (a negative result, for instance out of memory) the
    // mirror stays untouched and the two still agree.
    if (r < 0) return false;
    c->itemTexts.insert(c->itemTexts.begin() + index, std::string(text));
    c->itemData.insert(c->itemData.begin() + index, data);
    return true;
  });
}

int Win32Ui::AddItem(std::string_view window, std::string_view control, std::string_view text, std::int64_t data) {
  return OnUi([&]() -> int {
    Control* c = Find(window, control);
    if (!c) return -1;
    const int index = static_cast<int>(c->itemTexts.size());
    // The index was taken in this same step on the window thread, so no other call can add an item
    // in between. InsertItem enters OnUi again from inside it, so nested calls have to run at
    // once.
    return InsertItem(window, control, index, text, data) ? index : -1;
  });
}

void Win32Ui::AddItems(std::string_view window, std::string_view control, const std::vector<std::string>& texts) {
  OnUi([&] {
    Control* c = Find(window, control);
    if (!c || !c->hwnd) return;
    // Without this a list of thousands of addresses would try to repaint after each insert.
    SendMessageW(c->hwnd, WM_SETREDRAW, FALSE, 0);
    // The position is taken anew from the mirror each time, so a refused item leaves no gap and
    // the next one still goes to the end.
    for (const std::string& t : texts) InsertItem(window, control, static_cast<int>(c->itemTexts.size()), t, 0);
    // Done once after the last insert, because the measuring walks through all the items.
    if (c->def->kind == Kind::ComboBox) FitDroppedWidth(c->hwnd);
    SendMessageW(c->hwnd, WM_SETREDRAW, TRUE, 0);
    // Turning drawing back on does not repaint by itself; the control would go on showing its old
    // content.
    InvalidateRect(c->hwnd, nullptr, TRUE);
  });
}

bool Win32Ui::RemoveItem(std::string_view window, std::string_view control, int index) {
  return OnUi([&]() -> bool {
    Control* c = Find(window, control);
    if (!c || !c->hwnd || !InRange(c->itemTexts, index)) return false;
    // InsertItem fills the mirror for combo and list boxes only, so with a valid index anything
    // that is not a combo is a list box. Later items move down by one: after removing 1, the
    // former item 2 is item 1.
    SendMessageW(c->hwnd, c->def->kind == Kind::ComboBox ? CB_DELETESTRING : LB_DELETESTRING, index, 0);
    c->itemTexts.erase(c->itemTexts.begin() + index);
    c->itemData.erase(c->itemData.begin() + index);
    return true;
  });
}

void Win32Ui::ClearItems(std::string_view window, std::string_view control) {
  OnUi([&] {
    Control* c = Find(window, control);
    if (!c || !c->hwnd) return;
    if (c->def->kind == Kind::ComboBox) SendMessageW(c->hwnd, CB_RESETCONTENT, 0, 0);
    if (c->def->kind == Kind::ListBox) SendMessageW(c->hwnd, LB_RESETCONTENT, 0, 0);
    // Texts and data are emptied together with the control; a leftover in either would give later
    // items the wrong index.
    c->itemTexts.clear();
    c->itemData.clear();
  });
}

int Win32Ui::Selection(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> int {
    const Control* c = Find(window, control);
    if (!c || !c->hwnd) return -1;
    // Asked from the control, because the user changes the selection without the model hearing of
    // it. Its error value is -1, which is just what the interface promises for no selection.
    if (c->def->kind == Kind::ComboBox) return static_cast<int>(SendMessageW(c->hwnd, CB_GETCURSEL, 0, 0));
    if (c->def->kind == Kind::ListBox) return static_cast<int>(SendMessageW(c->hwnd, LB_GETCURSEL, 0, 0));
    return -1;
  });
}

void Win32Ui::SetSelection(std::string_view window, std::string_view control, int index) {
  OnUi([&] {
    Control* c = Find(window, control);
    if (!c || !c->hwnd) return;
    // Both controls take -1 as "select nothing", so an index out of range clears the selection
    // instead of being ignored.
    if (!InRange(c->itemTexts, index)) index = -1;
    if (c->def->kind == Kind::ComboBox) SendMessageW(c->hwnd, CB_SETCURSEL, index, 0);
    if (c->def->kind == Kind::ListBox) SendMessageW(c->hwnd, LB_SETCURSEL, index, 0);
  });
}

// --- report lists ----------------------------------------------------------------------------

std::vector<std::string> Win32Ui::Columns(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> std::vector<std::string> {
    std::vector<std::string> out;
    if (const Control* c = Find(window, control))
      for (const Column& col : c->def->columns) out.push_back(col.title);
    return out;
  });
}

int Win32Ui::RowTotal(const Control& c) const {
  // A virtual list has only a count and keeps c.rows empty, so code that serves both kinds of list
  // must ask here and not look at the size of c.rows.
  return c.def->virtualRows ? c.virtualCount : static_cast<int>(c.rows.size());
}

int Win32Ui::RowCount(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> int {
    const Control* c = Find(window, control);
    return c ? RowTotal(*c) : 0;
  });
}

std::vector<std::string> Win32Ui::Row(std::string_view window, std::string_view control, int row) const {
  return OnUi([&]() -> std::vector<std::string> {
    const Control* c = Find(window, control);
    if (c && c->def->virtualRows) {
      std::vector<std::string> out;
      // Calling an empty std::function throws, so a list that was never given a source, or was
      // cleared, gives an empty row.
      if (row < 0 || row >= c->virtualCount || !c->cellSource) return out;
      for (std::size_t col = 0; col < c->def->columns.size(); ++col)
        out.push_back(c->cellSource(row, static_cast<int>(col)));
      return out;
    }
    return c && InRange(c->rows, row) ? c->rows[row] : std::vector<std::string>();
  });
}

std::string Win32Ui::Cell(std::string_view window, std::string_view control, int row, int column) const {
  return OnUi([&]() -> std::string {
    const Control* c = Find(window, control);
    if (c && c->def->virtualRows) {
      if (row < 0 || row >= c->virtualCount || column < 0 ||
          column >= static_cast<int>(c->def->columns.size()) || !c->cellSource)
        return {};
      // The source is asked afresh on the window thread for each read; nothing it returns is kept.
      return c->cellSource(row, column);
    }
    // The order matters: the row is checked before c->rows[row] is used to check the column.
    if (!c || !InRange(c->rows, row) || !InRange(c->rows[row], column)) return {};
    return c->rows[row][column];
  });
}

void Win32Ui::SetCell(std::string_view window, std::string_view control, int row, int column, std::string_view text) {
  OnUi([&] {
    Control* c = Find(window, control);
    // A virtual list has no rows in the model, so it drops out here as well.
    if (!c || !InRange(c->rows, row) || !InRange(c->rows[row], column)) return;
    if (c->rows[row][column] == text) return;  // the refresh rewrites unchanged values often
    c->rows[row][column] = text;
    SetReportCell(c->hwnd, row, column, c->rows[row][column]);
  });
}

std::int64_t Win32Ui::RowData(std::string_view window, std::string_view control, int row) const {
  return OnUi([&]() -> std::int64_t {
    const Control* c = Find(window, control);
    return c && InRange(c->rowData, row) ? c->rowData[row] : 0;
  });
}

void Win32Ui::SetRowData(std::string_view window, std::string_view control, int row, std::int64_t data) {
  OnUi([&] {
    Control* c = Find(window, control);
    // The data is never sent to the list view. It lives beside the rows, where RowWithData and
    // SetCellOfData search it.
    if (c && InRange(c->rowData, row)) c->rowData[row] = data;
  });
}

// The callers have checked that the row lies between 0 and the row count and that the list is a
// plain report list. Cells are fitted to the columns first: with three columns, {a} becomes {a,
// "", ""} and five cells lose the last two. SetCell relies on each row having one cell per column.
void Win32Ui::InsertReportRow(Control& c, int row, const std::vector<std::string>& cells, std::int64_t data) {
  std::vector<std::string> fitted(cells.begin(), cells.begin() + std::min(cells.size(), c.def->columns.size()));
  fitted.resize(c.def->columns.size());
  std::wstring first = win::Widen(fitted.empty() ? std::string() : fitted[0]);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = first.data();
  // Inserting an item can set only its first column; the others need a message of their own once
  // the row exists.
  SendMessageW(c.hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // A new row starts with empty cells, so empty texts need no message.
  for (std::size_t col = 1; col < fitted.size(); ++col)
    if (!fitted[col].empty()) SetReportCell(c.hwnd, row, static_cast<int>(col), fitted[col]);
  // Comes after the loop because the move empties the fitted cells. The data goes in at the same
  // index, so that both vectors stay of one length.
  c.rows.insert(c.rows.begin() + row, std::move(fitted));
  c.rowData.insert(c.rowData.begin() + row, data);
}

int Win32Ui::AddRow(std::string_view window, std::string_view control, const std::vector<std::string>& cells,
                    std::int64_t data) {
  return OnUi([&]() -> int {
    Control* c = Find(window, control);
    if (!c || !c->hwnd || c->def->kind != Kind::ReportList || c->def->virtualRows) return -1;
    // The row count before the insert is the index of the new last row.
    const int row = static_cast<int>(c->rows.size());
    InsertReportRow(*c, row, cells, data);
    return row;
  });
}

bool Win32Ui::InsertRow(std::string_view window, std::string_view control, int row,
                        const std::vector<std::string>& cells, std::int64_t data) {
  return OnUi([&]() -> bool {
    Control* c = Find(window, control);
    // As with items, a row equal to the count appends.
    if (!c || !c->hwnd || c->def->kind != Kind::ReportList || c->def->virtualRows || row < 0 ||
        row > static_cast<int>(c->rows.size()))
      return false;
    InsertReportRow(*c, row, cells, data);
    return true;
  });
}

bool Win32Ui::RemoveRow(std::string_view window, std::string_view control, int row) {
  return OnUi([&]() -> bool {
    Control* c = Find(window, control);
    if (!c || !InRange(c->rows, row)) return false;
    // The rows below move up by one in the window and in both vectors. An index someone took
    // earlier may then name another row, which is why workers go by the row's data.
    SendMessageW(c->hwnd, LVM_DELETEITEM, row, 0);
    c->rows.erase(c->rows.begin() + row);
    c->rowData.erase(c->rowData.begin() + row);
    return true;
  });
}

void Win32Ui::ClearRows(std::string_view window, std::string_view control) {
  OnUi([&] {
    Control* c = Find(window, control);
    if (!c || c->def->kind != Kind::ReportList) return;
    SendMessageW(c->hwnd, LVM_DELETEALLITEMS, 0, 0);
    c->rows.clear();
    c->rowData.clear();
    // With the count back at 0, the next SetVirtualRows that brings rows sees a changed count and
    // tells the list view its new size. Dropping the source also frees whatever it captured.
    c->virtualCount = 0;
    c->cellSource = nullptr;
  });
}

std::vector<int> Win32Ui::SelectedRows(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> std::vector<int> {
    std::vector<int> out;
    const Control* c = Find(window, control);
    if (!c || c->def->kind != Kind::ReportList) return out;
    // The search starts after the index it is given, so -1 begins at the first row and each hit is
    // the start for the next. With rows 2 and 5 selected it yields 2, 5 and then -1, which ends
    // the loop.
    int i = -1;
    while ((i = static_cast<int>(SendMessageW(c->hwnd, LVM_GETNEXTITEM, i, LVNI_SELECTED))) >= 0) out.push_back(i);
    return out;
  });
}

void Win32Ui::SetRowSelected(std::string_view window, std::string_view control, int row, bool selected) {
  OnUi([&] {
    Control* c = Find(window, control);
    // A negative row must not get through: LVM_SETITEMSTATE takes -1 as every row.
    if (!c || c->def->kind != Kind::ReportList || row < 0 || row >= RowTotal(*c)) return;
    LVITEMW item{};
    // Selecting also moves the focus to the row, so CurrentRow finds it. Deselecting leaves the
    // focus bit out of the mask and so unchanged.
    item.stateMask = LVIS_SELECTED | (selected ? LVIS_FOCUSED : 0);
    item.state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageW(c->hwnd, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  });
}

int Win32Ui::CurrentRow(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> int {
    const Control* c = Find(window, control);
    if (!c || c->def->kind != Kind::ReportList) return -1;
    // A row that has the focus but is not selected does not count. With the focus on an unselected
    // row 4 and row 2 selected, this finds nothing and the search below gives 2.
    int focused = static_cast<int>(SendMessageW(c->hwnd, LVM_GETNEXTITEM, -1, LVNI_FOCUSED | LVNI_SELECTED));
    if (focused >= 0) return focused;
    return static_cast<int>(SendMessageW(c->hwnd, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
  });
}

void Win32Ui::SetVirtualRows(std::string_view window, std::string_view control, int rowCount, CellSource cell) {
  OnUi([&] {
    Control* c = Find(window, control);
    if (!c || !c->hwnd || !c->def->virtualRows) return;
    rowCount = std::max(0, rowCount);
    // Source and count are stored before the list view is told, since it may ask for texts as soon
    // as it has the new count.
    c->cellSource = std::move(cell);
    const bool sameCount = rowCount == c->virtualCount;
    c->virtualCount = rowCount;
    if (sameCount) {
      // With the same count a repaint is enough, and the selection stays. The background is not
      // erased first, which avoids flicker.
      InvalidateRect(c->hwnd, nullptr, FALSE);
    } else {
      // Down to no rows first: that drops the selection and the focus as ranges. Setting the
      // state of item -1 does it row by row under Wine, minutes for a list of 100 M rows.
      SendMessageW(c->hwnd, LVM_SETITEMCOUNT, 0, 0);
      SendMessageW(c->hwnd, LVM_SETITEMCOUNT, rowCount, LVSICF_NOSCROLL);
    }
  });
}

void Win32Ui::RedrawRows(std::string_view window, std::string_view control) {
  OnUi([&] {
    if (Control* c = Find(window, control); c && c->hwnd && c->def->kind == Kind::ReportList)
      InvalidateRect(c->hwnd, nullptr, FALSE);
  });
}

Ui::RowRange Win32Ui::VisibleRows(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> RowRange {
    const Control* c = Find(window, control);
    if (!c || !c->hwnd || c->def->kind != Kind::ReportList) return {};
    const int total = RowTotal(*c);
    const int first = static_cast<int>(SendMessageW(c->hwnd, LVM_GETTOPINDEX, 0, 0));
    // One more than fit whole, for the part-shown row at the bottom.
    const int page = static_cast<int>(SendMessageW(c->hwnd, LVM_GETCOUNTPERPAGE, 0, 0)) + 1;
    // An empty list has top index 0 and total 0 and ends here, so the count below is at least 1
    // for any list with rows.
    if (first < 0 || first >= total) return {0, 0};
    // Cut off at the last row: if 13 rows fit, the page is 14; of 100 rows with 95 on top, only 5
    // are left.
    return {first, std::min(page, total - first)};
  });
}

bool Win32Ui::IsRowChecked(std::string_view window, std::string_view control, int row) const {
  return OnUi([&]() -> bool {
    const Control* c = Find(window, control);
    if (!c || !c->hwnd || !c->def->rowCheckBoxes || !InRange(c->rows, row)) return false;
    // The tick is kept by the list view as a state image number in bits 12 to 15: 0x2000 >> 12 is
    // 2, 0x1000 >> 12 is 1, the empty box.
    const auto state = static_cast<UINT>(SendMessageW(c->hwnd, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    return (state >> 12) == 2;  // state image 2 is the ticked box
  });
}

std::vector<std::int64_t> Win32Ui::RowDataList(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> std::vector<std::int64_t> {
    const Control* c = Find(window, control);
    // A copy, so a worker can walk through it while rows come and go. A row removed meanwhile is
    // simply not found by RowWithData.
    return c ? c->rowData : std::vector<std::int64_t>();
  });
}

std::optional<Ui::KeyedRow> Win32Ui::RowWithData(std::string_view window, std::string_view control,
                                                 std::int64_t data) const {
  return OnUi([&]() -> std::optional<KeyedRow> {
    const Control* c = Find(window, control);
    if (!c) return std::nullopt;
    for (std::size_t i = 0; i < c->rowData.size() && i < c->rows.size(); ++i) {
      // Of several rows with the same data only the first is ever found. Rows added without data
      // all carry 0, so a caller that looks rows up needs distinct values.
      if (c->rowData[i] != data) continue;
      bool checked = false;
      if (c->hwnd && c->def->rowCheckBoxes) {
        const auto state = static_cast<UINT>(SendMessageW(c->hwnd, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
        checked = (state >> 12) == 2;
      }
      return KeyedRow{static_cast<int>(i), c->rows[i], checked};
    }
    return std::nullopt;
  });
}

bool Win32Ui::SetCellOfData(std::string_view window, std::string_view control, std::int64_t data, int column,
                            std::string_view text, bool onlyUnchecked) {
  return OnUi([&]() -> bool {
    Control* c = Find(window, control);
    if (!c) return false;
    for (std::size_t i = 0; i < c->rowData.size() && i < c->rows.size(); ++i) {
      if (c->rowData[i] != data) continue;
      if (!InRange(c->rows[i], column)) return false;
      // The tick is read in the same step on the window thread as the write, so the user cannot
      // tick the box between the two.
      if (onlyUnchecked && c->hwnd && c->def->rowCheckBoxes) {
        const auto state = static_cast<UINT>(SendMessageW(c->hwnd, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
        if ((state >> 12) == 2) return false;
      }
      // An unchanged text is not sent to the window, but the call still answers true: the row is
      // there and shows the text.
      if (c->rows[i][column] != text) {
        c->rows[i][column] = text;
        SetReportCell(c->hwnd, static_cast<int>(i), column, c->rows[i][column]);
      }
      return true;
    }
    return false;
  });
}

void Win32Ui::SetRowChecked(std::string_view window, std::string_view control, int row, bool checked) {
  OnUi([&] {
    Control* c = Find(window, control);
    if (!c || !c->hwnd || !c->def->rowCheckBoxes || !InRange(c->rows, row)) return;
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // The reverse of the shift in IsRowChecked: 2 becomes 0x2000 and 1 becomes 0x1000.
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(c->hwnd, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  });
}

Rect Win32Ui::CellBounds(std::string_view window, std::string_view control, int row, int column) const {
  return OnUi([&]() -> Rect {
    const Control* c = Find(window, control);
    if (!c || !c->hwnd || c->def->kind != Kind::ReportList || !InRange(c->rows, row) ||
        !InRange(c->def->columns, column))
      return {};
    RECT r{};
    // LVM_GETSUBITEMRECT takes its question in the rectangle itself: the column in top, the kind
    // of bounds in left. It then overwrites both with the answer.
    r.top = column;
    r.left = LVIR_BOUNDS;
    if (!SendMessageW(c->hwnd, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&r))) return {};
    // The first column's bounds are the whole row's.
    if (column == 0) r.right = r.left + static_cast<int>(SendMessageW(c->hwnd, LVM_GETCOLUMNWIDTH, 0, 0));
    // The answer is in the list's own client coordinates. Taken as two points, both corners move
    // into those of the parent, which may be a group box.
    MapWindowPoints(c->hwnd, GetParent(c->hwnd), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  });
}

void Win32Ui::SetFocus(std::string_view window, std::string_view control) {
  OnUi([&] {
    // The leading :: is needed because the plain name would find this member. The Win32 call
    // reaches only windows of the calling thread, so it has to run inside OnUi.
    if (const Control* c = Find(window, control); c && c->hwnd) ::SetFocus(c->hwnd);
  });
}

void Win32Ui::SelectAllText(std::string_view window, std::string_view control) {
  OnUi([&] {
    if (const Control* c = Find(window, control); c && c->hwnd && IsTextBox(c->def->kind))
      SendMessageW(c->hwnd, EM_SETSEL, 0, -1);
  });
}

// --- timers and progress ---------------------------------------------------------------------

int Win32Ui::TimerPeriod(std::string_view window, std::string_view timer) const {
  return OnUi([&]() -> int {
    const Control* c = Find(window, timer);
    return c ? c->period : 0;
  });
}

void Win32Ui::SetTimerPeriod(std::string_view window, std::string_view timer, int milliseconds) {
  OnUi([&] {
    // The timer has no window of its own: it runs on the top-level window, told apart by the
    // control's id.
    Window* w = FindOpen(window);
    Control* c = Find(window, timer);
    if (!w || !c || c->def->kind != Kind::Timer) return;
    // A negative period becomes 0 and so stops the timer. Setting a new period on a running timer
    // replaces it, and the wait starts over.
    c->period = std::max(0, milliseconds);
    if (c->period > 0)
      SetTimer(w->hwnd, c->id, c->period, nullptr);
    else
      KillTimer(w->hwnd, c->id);
  });
}

int Win32Ui::Progress(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> int {
    const Control* c = Find(window, control);
    return c ? c->progress : 0;
  });
}

void Win32Ui::SetProgress(std::string_view window, std::string_view control, int value) {
  OnUi([&] {
    Control* c = Find(window, control);
    if (!c || c->def->kind != Kind::ProgressBar) return;
    // The clamped value is stored, so Progress returns what the bar shows: with a range up to 100,
    // 150 gives 100 and -5 gives 0.
    c->progress = std::clamp(value, 0, c->def->rangeMax);
    SendMessageW(c->hwnd, PBM_SETPOS, c->progress, 0);
  });
}

// --- raising events --------------------------------------------------------------------------

void Win32Ui::FireUserAction(Window& w, Control& c, Event event, int item) {
  // A copy of its own, so the name lasts through the handler even if that closes the window.
  const std::string name = c.def->name;
  if (event == Event::Clicked) {
    // A disabled control cannot be clicked, so its handler must not run either.
    if (c.hwnd && !IsWindowEnabled(c.hwnd)) return;
    if (c.def->kind == Kind::RadioButton) {
      // Radio buttons with the same parent form one group: all are unticked, then the clicked one
      // is ticked. This comes before Fire, so the handler already reads the new choice.
      for (auto& [other, oc] : w.controls)
        if (oc.def->kind == Kind::RadioButton && oc.def->parent == c.def->parent)
          SendMessageW(oc.hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
      SendMessageW(c.hwnd, BM_SETCHECK, BST_CHECKED, 0);
    }
  }
  Fire(w, name, event, item);
}

void Win32Ui::Raise(std::string_view window, std::string_view control, Event event, int item) {
  OnUi([&] {
    Window* w = FindOpen(window);
    if (!w) return;
    // An empty control name means an event of the window itself.
    if (control.empty()) {
      Fire(*w, "", event, item);
      return;
    }
    Control* c = Find(window, control);
    if (!c) return;
    // No real click took place, so the box has to be toggled here before the handler reads it. A
    // disabled box keeps its tick, and FireUserAction then drops the event.
    if (event == Event::Clicked && c->def->kind == Kind::CheckBox && c->hwnd && IsWindowEnabled(c->hwnd)) {
      bool on = SendMessageW(c->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
      SendMessageW(c->hwnd, BM_SETCHECK, on ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    // The selection moves first, because handlers may read it instead of the event's item.
    if ((event == Event::ItemSelected || event == Event::ItemDoubleClick) && item >= 0) {
      if (c->def->kind == Kind::ComboBox || c->def->kind == Kind::ListBox) SetSelection(window, control, item);
      if (c->def->kind == Kind::ReportList && item < RowTotal(*c)) {
        LVITEMW none{};
        none.stateMask = LVIS_SELECTED;
        // Item -1 stands for all rows: the old selection is cleared so that only the row of the
        // event is selected, as after a plain click.
        SendMessageW(c->hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        SetRowSelected(window, control, item, true);
      }
    }
    FireUserAction(*w, *c, event, item);
  });
}

}  // namespace ui
