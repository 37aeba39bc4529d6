#pragma once
#include "engine/TargetMemory.h"

namespace menu {
class CommandRegistry;
}
namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

namespace scanner {

class Scanner;

// The handler names of 窗口_扫描器's definition and the four commands of its pop-up menus.
inline constexpr const char* kEditValueCommand = "选择框 > 更改数值";
inline constexpr const char* kBrowseCommand = "选择框 > 浏览内存区域";
inline constexpr const char* kDeleteAllSavedCommand = "选择框 > 删除全部列表";
inline constexpr const char* kDeleteSelectedResultsCommand = "选择框 > 删除选中列表";

// Binds an existing scanner to the handlers and the pop-up commands.
void RegisterScannerHandlers(Scanner& scanner, ui::HandlerRegistry& handlers, menu::CommandRegistry& popupCommands);

// The program's scanner on the platform's target memory; it lives as long as the program.
Scanner& RegisterScanner(ui::HandlerRegistry& handlers, menu::CommandRegistry& popupCommands, ui::Ui& ui);

}  // namespace scanner
