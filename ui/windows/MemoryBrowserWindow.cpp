/*
 * Describes the memory browser window: a three-column list and one edit box over it that starts
 * hidden. A double click on the list raises the edit action, and both a released key and the loss
 * of focus are reported for the box, so an edit can end either way.
 */
#include "ui/controls/MemoryBrowserControls.h"
#include "ui/windows/ControlBuilder.h"

namespace ui {
using namespace windows;

const WindowDef& MemoryBrowserWindowDef() {
  static const WindowDef def{
      .name = std::string(kMemoryBrowserWindow),
      .title = "CE内存浏览区域",
      .width = 519,
      .height = 472,
      .border = Border::Fixed,
      // Its refresh threads must end before the window goes.
      .bindings = {{Event::Created, Action::MemoryBrowserCreated}, {Event::Destroying, Action::MemoryBrowserDestroying}},
      .controls = {
          Ctl(memory_browser::超级列表框1, Kind::ReportList, "", {8, 8, 500, 432})
              .WithColumns({{"地址", 55}, {"字节数组", 300}, {"文本", 200}})
              .On(Event::ItemDoubleClick, Action::MemoryBrowserEditCell),
          Ctl(memory_browser::编辑框1, Kind::EditBox, "", {128, 176, 88, 20})
              .Hidden()
              .On(Event::KeyUp, Action::MemoryBrowserEditKeyUp)
              .On(Event::FocusLost, Action::MemoryBrowserEditDone),
      },
  };
  return def;
}

}  // namespace ui
