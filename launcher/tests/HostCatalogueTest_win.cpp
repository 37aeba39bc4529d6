/*
 * Runs a menu command against a real host process and checks the result by reading that process's
 * memory. The process id from StartHostFile ties the steps together: it picks out the host's
 * window, sets the engine's target and serves the direct reads. The window must exist before the
 * payload is sent, and BeginHost must name the process before the command is dispatched. The
 * addresses the command records are then read twice, after the replacement and after the restore.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/CatalogueCommands.h"
#include "catalogue/Runner.h"
#include "engine/SystemTarget.h"
#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "host/channel/HostStateQuery.h"
#include "host/channel/SendHostCommand.h"
#include "common/win/Owned.h"
#include "launcher/HostNames.h"
#include "launcher/Win32HostPlatform_win.h"

namespace launcher {

// A catalogue command against the real host: item codes planted in the host's memory
// through a "跳转" payload are replaced and recorded, and the restore puts them back.
namespace {

constexpr std::string_view kMain = ui::kMainWindow;
constexpr char kRecordList[] = "列表框_合成_紫金铃铛";

// Reads through a handle of its own rather than through the engine under test. A failed open or
// read gives an empty string, which cannot equal a four-letter code.
std::string ReadHost(std::uint32_t process, std::uintptr_t address, std::size_t size) {
  win::Handle handle(OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_INFORMATION, FALSE, process));
  std::string bytes(size, '\0');
  SIZE_T done = 0;
  if (!handle || !ReadProcessMemory(handle.Get(), reinterpret_cast<LPCVOID>(address), bytes.data(), size, &done)) {
    return {};
  }
  return bytes;
}

// The list holds addresses as decimal text. One with a minus sign is parsed as signed and then
// converted, so "-1" becomes the highest address.
std::uintptr_t AddressOf(const std::string& text) {
  return text.starts_with('-') ? static_cast<std::uintptr_t>(std::strtoll(text.c_str(), nullptr, 10))
                               : static_cast<std::uintptr_t>(std::strtoull(text.c_str(), nullptr, 10));
}

std::string StoredAddress(HWND host) {
  const UINT query = RegisterWindowMessageW(host::kHostPayloadQueryName);
  constexpr WPARAM kJump = 7;
  std::string text;
  // With -1 the host answers with the length, with an index by one byte, so the text crosses
  // between processes without a shared buffer. A length of zero or less skips the loop.
  const LRESULT length = SendMessageW(host, query, kJump, -1);
  for (LRESULT i = 0; i < length; ++i) text += static_cast<char>(SendMessageW(host, query, kJump, i));
  return text;
}

}  // namespace

TEST(HostCatalogue, MenuCommandReplacesPlantedCodesInTheHostAndRestoreWritesThemBack) {
  Win32HostPlatform platform;
  ASSERT_TRUE(platform.WriteHostFile());
  const std::optional<HostProcess> started = platform.StartHostFile();
  ASSERT_TRUE(started);
  const std::uint32_t process = started->id;
  HWND host = nullptr;
  // Up to 200 tries with 50 ms between them allow the host about ten seconds to make its window.
  for (int i = 0; i < 200 && !host; ++i) {
    for (const auto& w : platform.TopLevelWindows())
      if (w.process == process && w.title == kHostTitle) host = reinterpret_cast<HWND>(w.window);
    if (!host) Sleep(50);
  }
  ASSERT_NE(host, nullptr);

  const std::string planted = "http://s.test/?a=zjld&b=zjld&c=zjld";
  ASSERT_TRUE(host::SendHostCommand(host, "跳转", engine::ByteString(planted.begin(), planted.end())));
  engine::ProgramGames().BeginHost(process);

  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  ui::HeadlessUi ui{handlers};
  catalogue::RunnerContext context{ui, engine::SystemTargetMemory()};
  catalogue::RegisterCatalogueCommands(commands, handlers, context);
  ASSERT_TRUE(ui.OpenWindow(kMain));
  ASSERT_TRUE(commands.Dispatch({"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石"}));

  const std::vector<std::string> recorded = ui.Items(kMain, kRecordList);
  // A lower bound, since the host may hold more copies of the text than the one it stores.
  EXPECT_GE(recorded.size(), 3u);
  for (const std::string& address : recorded) {
    EXPECT_EQ(ReadHost(process, AddressOf(address), 4), "sms3") << address;
  }
  // Asks the host for its stored text, which shows that this copy changed and not merely some
  // other one in its memory.
  EXPECT_EQ(StoredAddress(host), "http://s.test/?a=sms3&b=sms3&c=sms3");
  ASSERT_EQ(ui.ItemCount(kMain, ui::kRestoreList), 1);
  EXPECT_EQ(ui.ItemText(kMain, ui::kRestoreList, 0), "紫金铃铛改三级生命石");

  ui.Raise(kMain, ui::kRestoreList, ui::Event::ItemDoubleClick, 0);
  for (const std::string& address : recorded) {
    EXPECT_EQ(ReadHost(process, AddressOf(address), 4), "zjld") << address;
  }
  EXPECT_EQ(StoredAddress(host), planted);
  EXPECT_EQ(ui.ItemCount(kMain, ui::kRestoreList), 0);

  // Takes the host out as target before it ends, so the tracker does not go on naming a process
  // that is gone.
  engine::ProgramGames().BeginHost(0);
  // The host has to end before its file is removed, because Windows does not delete the image of a
  // running program.
  EXPECT_TRUE(platform.EndHost(*started, 10000));
  EXPECT_TRUE(platform.RemoveHostFile());
}

}  // namespace launcher
