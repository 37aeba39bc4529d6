#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Action.h"
#include "ui/Event.h"
#include "ui/Ui.h"

// The eight windows and their controls as data; both backends build from these tables.
namespace ui {

enum class Kind {
  EditBox,
  GroupBox,
  Label,
  TransparentLabel,
  Button,
  CheckBox,
  RadioButton,
  ComboBox,   // drop-down list
  ListBox,
  ProgressBar,
  Hyperlink,  // caption plus address; a click opens the address
  Timer,      // invisible; period in ms, 0 = stopped
  HtmlView,
  ReportList,
  RichText,
};

std::string_view KindName(Kind kind);

struct Binding {
  Event event;
  Action action = Action::None;
};

struct Column {
  std::string title;
  int width = 0;
};

struct ControlDef {
  std::string name;
  Kind kind = Kind::Label;
  Rect rect;
  std::string parent;   // empty: the window's client area; else a group box of the window
  std::string caption;  // caption or initial content (CR LF between lines)
  bool visible = true;
  bool enabled = true;
  std::vector<Binding> bindings;
  // kind-specific
  std::vector<std::string> items;   // combo box items
  int selection = -1;               // combo box initial item
  bool checked = false;             // check box, radio button
  bool multiLine = false;           // edit box
  std::string address;              // hyperlink box, HTML view
  int period = 0;                   // timer
  std::vector<Column> columns;      // report list
  bool virtualRows = false;         // report list: rows kept by the program (SetVirtualRows)
  bool rowCheckBoxes = false;       // report list: a check box in front of each row
  int rangeMax = 100;               // progress bar, range 0..rangeMax
  std::optional<Colour> textColour;
};

enum class Border { Fixed, None };

struct WindowDef {
  std::string name;
  std::string title;
  int width = 0;   // outer size
  int height = 0;
  Border border = Border::Fixed;
  std::vector<Binding> bindings;
  std::vector<ControlDef> controls;

  const ControlDef* Find(std::string_view control) const;
};

// The window names.
inline constexpr std::string_view kStartWindow = "窗口_启动";
inline constexpr std::string_view kMainWindow = "窗口_主";
inline constexpr std::string_view kConverterWindow = "窗口_互转换";
inline constexpr std::string_view kCodeLookupWindow = "窗口_代码查询";
inline constexpr std::string_view kCalculatorWindow = "窗口_极限计算";
inline constexpr std::string_view kScannerWindow = "窗口_扫描器";
inline constexpr std::string_view kMemoryBrowserWindow = "窗口_内存浏览";
inline constexpr std::string_view kEditDialogWindow = "窗口_更改";

// All eight, in the order above.
const std::vector<const WindowDef*>& AllWindows();
const WindowDef* FindWindowDef(std::string_view window);
const ControlDef* FindControlDef(std::string_view window, std::string_view control);
// The action bound to (window, control, event), or Action::None; control "" = the window.
Action BoundAction(std::string_view window, std::string_view control, Event event);

// One per window, in ui/windows/.
const WindowDef& StartWindowDef();
const WindowDef& MainWindowDef();
const WindowDef& ConverterWindowDef();
const WindowDef& CodeLookupWindowDef();
const WindowDef& CalculatorWindowDef();
const WindowDef& ScannerWindowDef();
const WindowDef& MemoryBrowserWindowDef();
const WindowDef& EditDialogWindowDef();

}  // namespace ui
