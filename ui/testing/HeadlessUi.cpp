/*
 * Plays the part of the user interface in memory, so handlers can run without a screen. Each open
 * window is a record of controls copied from its definition, and mutex_ guards all of it. Methods
 * that stand for user actions change the record first and then send the event through Dispatch.
 * Events and scripts run with the lock released, because they call back into this object. Answers,
 * typed numbers and scripts are set beforehand; boxes, links and waits are recorded for inspection
 * afterwards.
 */
#include "ui/testing/HeadlessUi.h"

#include <algorithm>
#include <utility>

namespace ui {
namespace {

bool IsTextBox(Kind kind) { return kind == Kind::EditBox || kind == Kind::RichText; }
bool HasItems(Kind kind) { return kind == Kind::ListBox || kind == Kind::ComboBox; }

template <typename List>
bool InRange(const List& list, int index) {
  // The sign is tested first and the size is compared as int, so -1, the mark for no selection or
  // row, is out of range, as is every index into an empty list.
  return index >= 0 && index < static_cast<int>(list.size());
}

// Lists keep a cursor (the selection, the current row) on its element while others come and go.
template <typename List>
void InsertKeepingCursor(List& list, int index, typename List::value_type element, int& cursor) {
  list.insert(list.begin() + index, std::move(element));
  // With the cursor on 2, inserting at 2 moves it to 3 and inserting at 3 leaves it. A cursor of
  // -1 stays, since index is not negative.
  if (cursor >= index) ++cursor;
}
// The cursor on the erased element is lost (-1).
template <typename List>
void EraseKeepingCursor(List& list, int index, int& cursor) {
  list.erase(list.begin() + index);
  // With the cursor on 3, erasing 1 moves it to 2, erasing 3 gives -1 and erasing 5 changes
  // nothing.
  if (cursor == index)
    cursor = -1;
  else if (cursor > index)
    --cursor;
}

// Makes a row exactly as wide as the list: for two columns a, b, c becomes a, b, and for three
// columns a lone a gains two empty cells. The cell methods rely on this when they test a column
// against the row's cells.
std::vector<std::string> FitCells(const std::vector<std::string>& cells, std::size_t columns) {
  std::vector<std::string> out(cells.begin(), cells.begin() + std::min(cells.size(), columns));
  out.resize(columns);
  return out;
}

}  // namespace

// Only a reference is kept, so the registry must outlive this object.
HeadlessUi::HeadlessUi(const HandlerRegistry& handlers) : handlers_(handlers) {}

// --- scripting ------------------------------------------------------------------------------

void HeadlessUi::QueueAnswer(Answer answer) {
  // Answers are used up in the order queued, one for each box that ShowMessage records.
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

// Queueing nullopt makes AskNumber return no number for that request while later entries stay in
// line.
void HeadlessUi::QueueNumber(std::optional<std::string> typed) {
  std::lock_guard lock(mutex_);
  numbers_.push_back(std::move(typed));
}

void HeadlessUi::SetModalScript(std::string window, std::function<void(Ui&)> script) {
  // A second script for the same window replaces the first. It is kept after use, so each
  // ShowModal of that window runs it again.
  std::lock_guard lock(mutex_);
  modalScripts_[std::move(window)] = std::move(script);
}

std::vector<MessageBoxRequest> HeadlessUi::Boxes() const {
  // The list is returned as a copy, so it can be examined while other threads go on adding boxes.
  std::lock_guard lock(mutex_);
  return boxes_;
}

std::vector<NumberRequest> HeadlessUi::NumberRequests() const {
  std::lock_guard lock(mutex_);
  return numberRequests_;
}

std::vector<std::string> HeadlessUi::OpenedUrls() const {
  std::lock_guard lock(mutex_);
  return urls_;
}

std::string HeadlessUi::Clipboard() const {
  std::lock_guard lock(mutex_);
  return clipboard_;
}

std::vector<std::uint64_t> HeadlessUi::FrameActiveSends() const {
  std::lock_guard lock(mutex_);
  return frameSends_;
}

int HeadlessUi::WaitedMilliseconds() const {
  std::lock_guard lock(mutex_);
  return waited_;
}

bool HeadlessUi::PressHotKey(int id) {
  HotKey key;
  {
    std::lock_guard lock(mutex_);
    auto it = hotKeys_.find(id);
    if (it == hotKeys_.end()) return false;
    // Copied out because the handler runs unlocked and may unregister this very key, which would
    // destroy the entry.
    key = it->second;
  }
  Dispatch(key.window, key.label, Event::Feedback, id);
  return true;
}

// No clock runs here; a timer ticks when this is called. A period of 0 means stopped and gives
// false, as do a closed window and a control that is not a timer.
bool HeadlessUi::FireTimer(std::string_view window, std::string_view timer) {
  {
    std::lock_guard lock(mutex_);
    const Control* c = Find(window, timer);
    if (!c || c->def->kind != Kind::Timer || c->period <= 0) return false;
  }
  Dispatch(window, timer, Event::Tick, -1);
  return true;
}

// --- lookup ---------------------------------------------------------------------------------

HeadlessUi::Window* HeadlessUi::FindOpen(std::string_view window) {
  // The lookups take no lock, so the caller must hold mutex_. The pointer is good only until the
  // lock is released, since CloseWindow can erase the window after that.
  auto it = open_.find(window);
  return it == open_.end() ? nullptr : &it->second;
}

const HeadlessUi::Window* HeadlessUi::FindOpen(std::string_view window) const {
  auto it = open_.find(window);
  return it == open_.end() ? nullptr : &it->second;
}

HeadlessUi::Control* HeadlessUi::Find(std::string_view window, std::string_view control) {
  Window* w = FindOpen(window);
  // A closed window and an unknown control both end in null, which is why the setters quietly do
  // nothing and the getters return a default for either.
  if (!w) return nullptr;
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : &it->second;
}

const HeadlessUi::Control* HeadlessUi::Find(std::string_view window, std::string_view control) const {
  const Window* w = FindOpen(window);
  if (!w) return nullptr;
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : &it->second;
}

// Must be called without mutex_ held, because handlers use this object. The names are copied into
// args, so they stay valid even if the handler destroys what the views pointed to.
void HeadlessUi::Dispatch(std::string_view window, std::string_view control, Event event, int item, bool* refuse,
                          unsigned key, int column) {
  EventArgs args{*this, std::string(window), std::string(control), event, item, key};
  args.column = column;
  DispatchEvent(handlers_, args);
  if (refuse) *refuse = args.refuse;
}

// Mimics a click on an item or row. An index out of range leaves the earlier selection alone, and
// the caller still sends its event.
void HeadlessUi::SelectByUser(Control& c, int item) {
  if (item < 0) return;
  if (HasItems(c.def->kind) && InRange(c.items, item)) c.selection = item;
  if (c.def->kind == Kind::ReportList && InRange(c.rows, item)) {
    // A plain click selects one row, so the flags on the other rows are cleared first.
    for (ReportRow& r : c.rows) r.selected = false;
    c.rows[item].selected = true;
    c.currentRow = item;
  }
  // A virtual list has an empty rows vector, so the branch above passes it by and its selection is
  // kept as a set of row numbers.
  if (c.def->virtualRows && item < c.virtualCount) {
    c.virtualSelected = {item};
    c.currentRow = item;
  }
}

void HeadlessUi::DoubleClickCell(std::string_view window, std::string_view control, int row, int column) {
  {
    std::lock_guard lock(mutex_);
    Control* c = Find(window, control);
    if (!c) return;
    SelectByUser(*c, row);
  }
  Dispatch(window, control, Event::ItemDoubleClick, row, nullptr, 0, column);
}

void HeadlessUi::ReleaseKey(std::string_view window, std::string_view control, unsigned key) {
  {
    std::lock_guard lock(mutex_);
    // Only the existence of the control is checked; the key changes no text, so a test that needs
    // new text has to set it separately.
    if (!Find(window, control)) return;
  }
  Dispatch(window, control, Event::KeyUp, -1, nullptr, key);
}

std::string HeadlessUi::Focus(std::string_view window) const {
  std::lock_guard lock(mutex_);
  const Window* w = FindOpen(window);
  return w ? w->focus : std::string();
}

bool HeadlessUi::AllTextSelected(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c && c->allSelected;
}

// --- windows --------------------------------------------------------------------------------

bool HeadlessUi::OpenWindow(std::string_view window) {
  const WindowDef* def = FindWindowDef(window);
  if (!def) return false;
  {
    std::lock_guard lock(mutex_);
    // Opening a window twice succeeds without a second Created event and without resetting its
    // controls.
    if (FindOpen(window)) return true;
    Window w;
    w.def = def;
    w.caption = def->title;
    for (const ControlDef& cd : def->controls) {
      Control c;
      // Points into the window definition, so the definitions must stay in place while the window
      // is open.
      c.def = &cd;
      c.text = cd.caption;
      c.rect = cd.rect;
      c.visible = cd.visible;
      c.enabled = cd.enabled;
      c.checked = cd.checked;
      // A control without a colour of its own reads as 0, the same value TextColour gives for an
      // unknown control.
      c.colour = cd.textColour.value_or(0);
      for (const std::string& item : cd.items) c.items.push_back({item, 0});
      c.selection = cd.selection;
      c.period = cd.period;
      w.controls.emplace(cd.name, std::move(c));
    }
    open_.emplace(def->name, std::move(w));
  }
  // Sent once the window is in open_, so the handler can already read and change its controls. The
  // starting texts were written straight into the record and raise no ContentChanged.
  Dispatch(window, "", Event::Created, -1);
  return true;
}

void HeadlessUi::ShowModal(std::string_view window) {
  if (!OpenWindow(window)) return;
  std::function<void(Ui&)> script;
  {
    std::lock_guard lock(mutex_);
    auto it = modalScripts_.find(window);
    if (it != modalScripts_.end()) script = it->second;
  }
  // The script takes the place of the user's time in the dialog and has to run unlocked. Without
  // one the window opens and closes at once; if the script closed it, the call below finds nothing
  // to do.
  if (script) script(*this);
  CloseWindow(window);
}

bool HeadlessUi::RequestClose(std::string_view window) {
  if (!IsOpen(window)) return true;
  // The handler of CloseQuery can set refuse, which keeps the window open and returns false.
  // CloseWindow called directly skips this question.
  bool refuse = false;
  Dispatch(window, "", Event::CloseQuery, -1, &refuse);
  if (refuse) return false;
  CloseWindow(window);
  return true;
}

void HeadlessUi::CloseWindow(std::string_view window) {
  if (!IsOpen(window)) return;
  // Sent while the window is still in open_, so the handler can read its controls one last time.
  Dispatch(window, "", Event::Destroying, -1);
  std::lock_guard lock(mutex_);
  // Looked up after the event, because the handler ran unlocked and may have changed open_.
  auto it = open_.find(window);
  if (it != open_.end()) open_.erase(it);
  // Hot keys go with their window, so PressHotKey returns false for their ids from here on.
  std::erase_if(hotKeys_, [&](const auto& entry) { return entry.second.window == window; });
}

bool HeadlessUi::IsOpen(std::string_view window) const {
  std::lock_guard lock(mutex_);
  return FindOpen(window) != nullptr;
}

std::string HeadlessUi::Caption(std::string_view window) const {
  std::lock_guard lock(mutex_);
  const Window* w = FindOpen(window);
  return w ? w->caption : std::string();
}

void HeadlessUi::SetCaption(std::string_view window, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (Window* w = FindOpen(window)) w->caption = text;
}

std::uint64_t HeadlessUi::Handle(std::string_view window) const {
  std::lock_guard lock(mutex_);
  if (!FindOpen(window)) return 0;
  // The number comes from the place in the window table: the second window gets 0x1001 however
  // often it is reopened. 0 is left to mean not open.
  const auto& all = AllWindows();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->name == window) return 0x1000 + i;
  return 0;
}

// --- any control ----------------------------------------------------------------------------

std::string HeadlessUi::Text(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  if (!c) return {};
  // A list or combo box has no text of its own; it reports the selected item, or nothing when the
  // selection is -1.
  if (HasItems(c->def->kind)) return InRange(c->items, c->selection) ? c->items[c->selection].text : std::string();
  return c->text;
}

void HeadlessUi::SetText(std::string_view window, std::string_view control, std::string_view text) {
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    Control* c = Find(window, control);
    if (!c) return;
    if (HasItems(c->def->kind)) {
      // Setting the text of a combo box selects the first item that matches exactly. Without a
      // match the selection stays, and a list box ignores the call; neither sends an event.
      if (c->def->kind == Kind::ComboBox) {
        for (std::size_t i = 0; i < c->items.size(); ++i)
          if (c->items[i].text == text) {
            c->selection = static_cast<int>(i);
            break;
          }
      }
      return;
    }
    // Equal text sends no event, so a handler that writes back the same text does not set itself
    // off again.
    if (c->text == text) return;
    c->text = text;
    c->allSelected = false;
    changed = IsTextBox(c->def->kind);
  }
  // Sent after the block has released the lock. Labels and buttons change without an event,
  // because changed is true just for text boxes.
  if (changed) Dispatch(window, control, Event::ContentChanged, -1);
}

bool HeadlessUi::IsVisible(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c && c->visible;
}

void HeadlessUi::SetVisible(std::string_view window, std::string_view control, bool visible) {
  std::lock_guard lock(mutex_);
  if (Control* c = Find(window, control)) c->visible = visible;
}

bool HeadlessUi::IsEnabled(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c && c->enabled;
}

void HeadlessUi::SetEnabled(std::string_view window, std::string_view control, bool enabled) {
  std::lock_guard lock(mutex_);
  if (Control* c = Find(window, control)) c->enabled = enabled;
}

Rect HeadlessUi::Bounds(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c ? c->rect : Rect{};
}

void HeadlessUi::Move(std::string_view window, std::string_view control, const Rect& rect) {
  std::lock_guard lock(mutex_);
  if (Control* c = Find(window, control)) c->rect = rect;
}

Colour HeadlessUi::TextColour(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c ? c->colour : 0;
}

void HeadlessUi::SetTextColour(std::string_view window, std::string_view control, Colour colour) {
  std::lock_guard lock(mutex_);
  if (Control* c = Find(window, control)) c->colour = colour;
}

bool HeadlessUi::IsChecked(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c && c->checked;
}

void HeadlessUi::SetChecked(std::string_view window, std::string_view control, bool checked) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  // Changes this control alone and sends no event. Other radio buttons of the group keep their
  // state; clearing them belongs to the Clicked path in Raise.
  if (!c || (c->def->kind != Kind::CheckBox && c->def->kind != Kind::RadioButton)) return;
  c->checked = checked;
}

// --- items ----------------------------------------------------------------------------------

int HeadlessUi::ItemCount(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c ? static_cast<int>(c->items.size()) : 0;
}

std::string HeadlessUi::ItemText(std::string_view window, std::string_view control, int index) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c && InRange(c->items, index) ? c->items[index].text : std::string();
}

std::int64_t HeadlessUi::ItemData(std::string_view window, std::string_view control, int index) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  // 0 is returned for a missing item as well as for one stored with 0, so use ItemCount to tell
  // them apart.
  return c && InRange(c->items, index) ? c->items[index].data : 0;
}

std::vector<std::string> HeadlessUi::Items(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  if (const Control* c = Find(window, control))
    for (const Item& item : c->items) out.push_back(item.text);
  return out;
}

int HeadlessUi::AddItem(std::string_view window, std::string_view control, std::string_view text,
                        std::int64_t data) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  // -1 means that nothing was added: the control is missing or is not a list or combo box.
  if (!c || !HasItems(c->def->kind)) return -1;
  c->items.push_back({std::string(text), data});
  return static_cast<int>(c->items.size()) - 1;
}

void HeadlessUi::AddItems(std::string_view window, std::string_view control, const std::vector<std::string>& texts) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (!c || !HasItems(c->def->kind)) return;
  for (const std::string& t : texts) c->items.push_back({t, 0});
}

bool HeadlessUi::InsertItem(std::string_view window, std::string_view control, int index, std::string_view text,
                            std::int64_t data) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  // An index equal to the count is allowed and appends; with 3 items, 0 to 3 are accepted.
  if (!c || !HasItems(c->def->kind) || index < 0 || index > static_cast<int>(c->items.size())) return false;
  InsertKeepingCursor(c->items, index, {std::string(text), data}, c->selection);
  return true;
}

bool HeadlessUi::RemoveItem(std::string_view window, std::string_view control, int index) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (!c || !InRange(c->items, index)) return false;
  // Removing the selected item leaves no selection; it does not pass to a neighbour.
  EraseKeepingCursor(c->items, index, c->selection);
  return true;
}

void HeadlessUi::ClearItems(std::string_view window, std::string_view control) {
  std::lock_guard lock(mutex_);
  if (Control* c = Find(window, control)) {
    c->items.clear();
    c->selection = -1;
  }
}

int HeadlessUi::Selection(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c ? c->selection : -1;
}

void HeadlessUi::SetSelection(std::string_view window, std::string_view control, int index) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (!c) return;
  // An index out of range clears the selection. No event is sent, unlike a selection made through
  // Raise.
  c->selection = InRange(c->items, index) ? index : -1;
}

// --- report lists ---------------------------------------------------------------------------

std::vector<std::string> HeadlessUi::Columns(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  if (const Control* c = Find(window, control))
    for (const Column& col : c->def->columns) out.push_back(col.title);
  return out;
}

int HeadlessUi::RowCount(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  // A virtual list stores no rows, so the count is the one last given to SetVirtualRows.
  if (c && c->def->virtualRows) return c->virtualCount;
  return c ? static_cast<int>(c->rows.size()) : 0;
}

std::vector<std::string> HeadlessUi::Row(std::string_view window, std::string_view control, int row) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  if (c && c->def->virtualRows) {
    std::vector<std::string> out;
    if (row < 0 || row >= c->virtualCount || !c->cellSource) return out;
    // Cells are fetched afresh on each call and not kept; for three columns the source is asked
    // for 0, 1 and 2. It runs with mutex_ held, so a source must not call back into this object.
    for (std::size_t col = 0; col < c->def->columns.size(); ++col) out.push_back(c->cellSource(row, static_cast<int>(col)));
    return out;
  }
  return c && InRange(c->rows, row) ? c->rows[row].cells : std::vector<std::string>();
}

std::string HeadlessUi::Cell(std::string_view window, std::string_view control, int row, int column) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  if (c && c->def->virtualRows) {
    // The bounds are checked before the source is asked, so it sees only rows and columns that the
    // list has.
    if (row < 0 || row >= c->virtualCount || column < 0 || column >= static_cast<int>(c->def->columns.size()) ||
        !c->cellSource)
      return {};
    return c->cellSource(row, column);
  }
  if (!c || !InRange(c->rows, row) || !InRange(c->rows[row].cells, column)) return {};
  return c->rows[row].cells[column];
}

void HeadlessUi::SetCell(std::string_view window, std::string_view control, int row, int column,
                         std::string_view text) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  // Virtual lists end here too, since their rows vector is empty; their text changes only at the
  // source.
  if (!c || !InRange(c->rows, row) || !InRange(c->rows[row].cells, column)) return;
  c->rows[row].cells[column] = text;
}

std::int64_t HeadlessUi::RowData(std::string_view window, std::string_view control, int row) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c && InRange(c->rows, row) ? c->rows[row].data : 0;
}

void HeadlessUi::SetRowData(std::string_view window, std::string_view control, int row, std::int64_t data) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (c && InRange(c->rows, row)) c->rows[row].data = data;
}

int HeadlessUi::AddRow(std::string_view window, std::string_view control, const std::vector<std::string>& cells,
                       std::int64_t data) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  // Virtual lists refuse stored rows, which keeps rows empty for them. Several methods here depend
  // on that to tell the two sorts of list apart.
  if (!c || c->def->kind != Kind::ReportList || c->def->virtualRows) return -1;
  c->rows.push_back({FitCells(cells, c->def->columns.size()), data, false});
  return static_cast<int>(c->rows.size()) - 1;
}

bool HeadlessUi::InsertRow(std::string_view window, std::string_view control, int row,
                           const std::vector<std::string>& cells, std::int64_t data) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (!c || c->def->kind != Kind::ReportList || c->def->virtualRows || row < 0 ||
      row > static_cast<int>(c->rows.size()))
    return false;
  // Only the current row needs shifting. The selected and checked flags sit inside each row and
  // move along with it.
  InsertKeepingCursor(c->rows, row, {FitCells(cells, c->def->columns.size()), data, false}, c->currentRow);
  return true;
}

bool HeadlessUi::RemoveRow(std::string_view window, std::string_view control, int row) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (!c || !InRange(c->rows, row)) return false;
  EraseKeepingCursor(c->rows, row, c->currentRow);
  return true;
}

void HeadlessUi::ClearRows(std::string_view window, std::string_view control) {
  std::lock_guard lock(mutex_);
  if (Control* c = Find(window, control)) {
    c->rows.clear();
    c->currentRow = -1;
    c->virtualCount = 0;
    // Letting go of the source also frees what it captured. A virtual list is then empty until
    // SetVirtualRows is called again.
    c->cellSource = nullptr;
    c->virtualSelected.clear();
  }
}

std::vector<int> HeadlessUi::SelectedRows(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  std::vector<int> out;
  if (const Control* c = Find(window, control)) {
    if (c->def->virtualRows) return {c->virtualSelected.begin(), c->virtualSelected.end()};
    for (std::size_t i = 0; i < c->rows.size(); ++i)
      if (c->rows[i].selected) out.push_back(static_cast<int>(i));
  }
  return out;
}

void HeadlessUi::SetRowSelected(std::string_view window, std::string_view control, int row, bool selected) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  // A virtual row out of range falls through to the test on the empty rows vector below and is
  // ignored there.
  if (c && c->def->virtualRows && row >= 0 && row < c->virtualCount) {
    if (selected) {
      c->virtualSelected.insert(row);
      c->currentRow = row;
    } else {
      // Deselecting leaves currentRow where it was, for stored rows as well: focus and selection
      // are separate.
      c->virtualSelected.erase(row);
    }
    return;
  }
  if (!c || !InRange(c->rows, row)) return;
  c->rows[row].selected = selected;
  if (selected) c->currentRow = row;
}

int HeadlessUi::CurrentRow(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c ? c->currentRow : -1;
}

void HeadlessUi::SetVirtualRows(std::string_view window, std::string_view control, int rowCount, CellSource cell) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (!c || !c->def->virtualRows) return;
  rowCount = std::max(0, rowCount);
  // Refilling a list of 100 rows with 100 keeps the selection, while going to 99 drops it together
  // with the current row, since row numbers may no longer mean the same entries.
  if (rowCount != c->virtualCount) {
    c->virtualSelected.clear();
    c->currentRow = -1;
  }
  c->virtualCount = rowCount;
  c->cellSource = std::move(cell);
}

void HeadlessUi::RedrawRows(std::string_view, std::string_view) {}

Ui::RowRange HeadlessUi::VisibleRows(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  if (!c || c->def->kind != Kind::ReportList) return {};
  const int count = c->def->virtualRows ? c->virtualCount : static_cast<int>(c->rows.size());
  // Nothing scrolls here, so the visible part starts at row 0 and is at most kHeadlessPageRows
  // long.
  return {0, std::min(count, kHeadlessPageRows)};
}

bool HeadlessUi::IsRowChecked(std::string_view window, std::string_view control, int row) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c && c->def->rowCheckBoxes && InRange(c->rows, row) && c->rows[row].checked;
}

void HeadlessUi::SetRowChecked(std::string_view window, std::string_view control, int row, bool checked) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (c && c->def->rowCheckBoxes && InRange(c->rows, row)) c->rows[row].checked = checked;
}

std::vector<std::int64_t> HeadlessUi::RowDataList(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  std::vector<std::int64_t> out;
  if (const Control* c = Find(window, control))
    for (const auto& row : c->rows) out.push_back(row.data);
  return out;
}

std::optional<Ui::KeyedRow> HeadlessUi::RowWithData(std::string_view window, std::string_view control,
                                                    std::int64_t data) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  if (!c) return std::nullopt;
  for (std::size_t i = 0; i < c->rows.size(); ++i) {
    // When several rows carry the same data, the first one is returned. Its cells are a copy, so
    // later edits to the list do not show in it.
    if (c->rows[i].data != data) continue;
    return KeyedRow{static_cast<int>(i), c->rows[i].cells, c->def->rowCheckBoxes && c->rows[i].checked};
  }
  return std::nullopt;
}

bool HeadlessUi::SetCellOfData(std::string_view window, std::string_view control, std::int64_t data, int column,
                               std::string_view text, bool onlyUnchecked) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  if (!c) return false;
  for (auto& row : c->rows) {
    if (row.data != data) continue;
    // Only the first row with this data is considered. If it is checked under onlyUnchecked, or
    // the column does not exist, the search ends without trying later duplicates.
    if ((onlyUnchecked && row.checked) || !InRange(row.cells, column)) return false;
    row.cells[column] = text;
    return true;
  }
  return false;
}

Rect HeadlessUi::CellBounds(std::string_view window, std::string_view control, int row, int column) const {
  constexpr int kFrame = 2, kHeader = 20, kRowHeight = 16;
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  if (!c || c->def->kind != Kind::ReportList || !InRange(c->rows, row) || !InRange(c->def->columns, column))
    return {};
  int left = c->rect.left + kFrame;
  for (int i = 0; i < column; ++i) left += c->def->columns[i].width;
  // Worked out from fixed sizes: for a list at left 10, top 30 with columns 50 and 80 wide, row 2,
  // column 1 gives left 10+2+50=62, top 30+2+20+32=84, width 80 and height 16.
  return {left, c->rect.top + kFrame + kHeader + row * kRowHeight, c->def->columns[column].width, kRowHeight};
}

void HeadlessUi::SetFocus(std::string_view window, std::string_view control) {
  std::string lost;
  {
    std::lock_guard lock(mutex_);
    Window* w = FindOpen(window);
    // Focusing the control that already has the focus does nothing, so no FocusLost is sent for
    // it.
    if (!w || !Find(window, control) || w->focus == control) return;
    // The new focus is in place before the old control's handler runs, so the handler sees where
    // the focus went. The first focus in a window has no old control and sends nothing.
    lost = std::exchange(w->focus, std::string(control));
  }
  if (!lost.empty()) Dispatch(window, lost, Event::FocusLost, -1);
}

void HeadlessUi::SelectAllText(std::string_view window, std::string_view control) {
  std::lock_guard lock(mutex_);
  if (Control* c = Find(window, control); c && IsTextBox(c->def->kind)) c->allSelected = true;
}

// --- timers and progress --------------------------------------------------------------------

int HeadlessUi::TimerPeriod(std::string_view window, std::string_view timer) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, timer);
  return c ? c->period : 0;
}

void HeadlessUi::SetTimerPeriod(std::string_view window, std::string_view timer, int milliseconds) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, timer);
  // A negative period is stored as 0, which stops the timer as far as FireTimer is concerned.
  if (c && c->def->kind == Kind::Timer) c->period = std::max(0, milliseconds);
}

int HeadlessUi::Progress(std::string_view window, std::string_view control) const {
  std::lock_guard lock(mutex_);
  const Control* c = Find(window, control);
  return c ? c->progress : 0;
}

void HeadlessUi::SetProgress(std::string_view window, std::string_view control, int value) {
  std::lock_guard lock(mutex_);
  Control* c = Find(window, control);
  // Kept within the bar's range: with rangeMax 100, 130 becomes 100 and -5 becomes 0. std::clamp
  // needs rangeMax to be at least 0.
  if (c && c->def->kind == Kind::ProgressBar) c->progress = std::clamp(value, 0, c->def->rangeMax);
}

// --- boxes and services ---------------------------------------------------------------------

void HeadlessUi::SetBoxScript(std::function<void(const MessageBoxRequest&)> script) {
  std::lock_guard lock(mutex_);
  boxScript_ = std::move(script);
}

Answer HeadlessUi::ShowMessage(const MessageBoxRequest& request) {
  std::function<void(const MessageBoxRequest&)> script;
  {
    std::lock_guard lock(mutex_);
    // Copied so that it runs without the lock; it can act on the windows while the box is up, even
    // close the owner.
    script = boxScript_;
  }
  if (script) script(request);
  std::lock_guard lock(mutex_);
  // Tested after the script, since that may have closed the owner. Such a box is answered as
  // dismissed, is not recorded and leaves the queued answers for the next one. An empty owner
  // skips the test.
  if (!request.owner.empty() && !FindOpen(request.owner)) return DismissedAnswer(request.buttons);
  boxes_.push_back(request);
  if (!answers_.empty()) {
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  // With no answer queued, boxes with a yes button get Yes and the rest get Ok, so a test queues
  // answers just where it wants another course.
  return request.buttons == Buttons::YesNo || request.buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

std::optional<std::string> HeadlessUi::AskNumber(const NumberRequest& request) {
  std::lock_guard lock(mutex_);
  numberRequests_.push_back(request);
  // An empty queue acts like a request that brought no number; the request has been recorded
  // either way.
  if (numbers_.empty()) return std::nullopt;
  std::optional<std::string> typed = std::move(numbers_.front());
  numbers_.pop_front();
  return typed;
}

void HeadlessUi::OpenUrl(std::string_view url) {
  if (url.empty()) return;
  std::lock_guard lock(mutex_);
  urls_.emplace_back(url);
}

bool HeadlessUi::SetClipboardText(std::string_view window, std::string_view text) {
  std::lock_guard lock(mutex_);
  // HoldClipboard lets a test produce this failure; the old clipboard text then stays as it was.
  if (clipboardHeld_ || !FindOpen(window)) return false;
  clipboard_ = text;
  return true;
}

void HeadlessUi::HoldClipboard(bool held) {
  std::lock_guard lock(mutex_);
  clipboardHeld_ = held;
}

void HeadlessUi::RefuseHotKeys(bool refuse) {
  std::lock_guard lock(mutex_);
  refuseHotKeys_ = refuse;
}

int HeadlessUi::RegisterHotKey(std::string_view window, std::string_view label, unsigned, unsigned) {
  std::lock_guard lock(mutex_);
  // The label must name a control of an open window, because PressHotKey sends its event there. 0
  // reports failure, and ids are not reused because the counter only goes up.
  if (refuseHotKeys_ || !Find(window, label)) return 0;
  int id = nextHotKey_++;
  hotKeys_[id] = {std::string(window), std::string(label)};
  return id;
}

bool HeadlessUi::UnregisterHotKey(int id) {
  std::lock_guard lock(mutex_);
  return hotKeys_.erase(id) > 0;
}

void HeadlessUi::SendFrameActive(std::uint64_t windowHandle) {
  if (windowHandle == 0) return;
  std::lock_guard lock(mutex_);
  frameSends_.push_back(windowHandle);
}

void HeadlessUi::WaitPumping(int milliseconds) {
  std::function<void()> script;
  {
    std::lock_guard lock(mutex_);
    // Adds up the time without sleeping: waits of 200 and -5 make 200. The script below runs on
    // every wait and can change state in the meantime, as a user or a worker would.
    waited_ += std::max(0, milliseconds);
    script = waitScript_;
  }
  if (script) script();
}

void HeadlessUi::SetWaitScript(std::function<void()> script) {
  std::lock_guard lock(mutex_);
  waitScript_ = std::move(script);
}

void HeadlessUi::Raise(std::string_view window, std::string_view control, Event event, int item) {
  {
    std::lock_guard lock(mutex_);
    // An event for a closed window or an unknown control is dropped. An empty control name means
    // the window itself and needs no lookup.
    if (!FindOpen(window)) return;
    if (!control.empty()) {
      Control* c = Find(window, control);
      if (!c) return;
      // What the user's own action does to the control before its handler runs.
      if (event == Event::Clicked) {
        // A disabled control takes no click: its state stays and no handler runs.
        if (!c->enabled) return;
        // Toggled before the event goes out, so a Clicked handler reads the new state from
        // IsChecked.
        if (c->def->kind == Kind::CheckBox) c->checked = !c->checked;
        if (c->def->kind == Kind::RadioButton) {
          // Radio buttons with the same parent form one group. All of them are cleared, the
          // clicked one included, and that one is then set, so exactly one stays checked.
          for (auto& [name, other] : FindOpen(window)->controls)
            if (other.def->kind == Kind::RadioButton && other.def->parent == c->def->parent) other.checked = false;
          c->checked = true;
        }
      }
      if (event == Event::ItemSelected || event == Event::ItemDoubleClick) SelectByUser(*c, item);
    }
  }
  Dispatch(window, control, event, item);
}

}  // namespace ui
