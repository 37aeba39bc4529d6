// 刷新游戏 against the real host: the locks of the page before stop and leave its memory alone,
// and start again in the reloaded page, where the addresses usually still point at readable
// memory (the host keeps its process and most of its address space).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/CatalogueCommands.h"
#include "catalogue/Restore.h"
#include "catalogue/Runner.h"
#include "common/win/Owned.h"
#include "engine/Encodings.h"
#include "engine/Game.h"
#include "engine/SystemTarget.h"
#include "host/channel/HostStateQuery.h"
#include "host/channel/SendHostCommand.h"
#include "launcher/HostLauncher.h"
#include "launcher/HostLookup_win.h"
#include "launcher/HostNames.h"
#include "launcher/LauncherCommands.h"
#include "launcher/Win32HostPlatform_win.h"
#include "locks/Locks.h"
#include "locks/WantedOrderFlow.h"
#include "menu/CommandIds.h"
#include "menu/CommandRegistry.h"
#include "menu/MenuBinding.h"
#include "menu/MenuTree.h"
#include "reapply/Reapply.h"
#include "scanner/FlashAtom.h"
#include "scanner/ScanAddress.h"
#include "scanner/Scanner.h"
#include "scanner/ScannerRegistration.h"
#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/Win32Ui_win.h"
#include "ui/controls/ScannerControls.h"

namespace app {
namespace {

using namespace ui::scanner;
constexpr std::string_view kMain = ui::kMainWindow;
constexpr std::string_view kScanner = ui::kScannerWindow;

// What the test plants in the host's memory through a "跳转" payload: a marker to find the
// host's own copy by, one value for a saved address, dozens of another, and both kinds of
// wanted-order record, sent with their kind zeroed so that only the host's kept copy (fixed
// from outside) holds them, not the copies its message handling leaves behind.
constexpr char kMarker[] = "LancheReloadPlant-";
constexpr std::size_t kMarkerSize = sizeof kMarker - 1;
constexpr std::int32_t kSavedValue = 0x2468ACE1;
constexpr std::int32_t kManyValue = 0x13579BDF;
constexpr int kMany = 48;
constexpr std::size_t kSavedAt = 20;
constexpr std::size_t kManyAt = kSavedAt + 4;
constexpr std::size_t kRecordsAt = kManyAt + 4 * kMany;
constexpr std::size_t kRecordSize = 16;  // 13 bytes of record, apart from the next
constexpr std::size_t kPlantSize = kRecordsAt + 2 * kRecordSize;

engine::ByteString Plant() {
  engine::ByteString bytes(kPlantSize, 0);
  std::memcpy(bytes.data(), kMarker, kMarkerSize);
  const auto put = [&](std::size_t at, const engine::ByteString& b) { std::copy(b.begin(), b.end(), bytes.begin() + at); };
  put(kSavedAt, engine::Int32Bytes(kSavedValue));
  for (int i = 0; i < kMany; ++i) put(kManyAt + 4 * i, engine::Int32Bytes(kManyValue));
  engine::ByteString kindless(12, 0);
  kindless.push_back(0x01);
  for (std::size_t r = 0; r < 2; ++r) put(kRecordsAt + r * kRecordSize, kindless);
  return bytes;
}

// The host's memory as seen from outside the program.
class Outside {
 public:
  explicit Outside(std::uint32_t process)
      : handle_(OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION,
                            FALSE, process)) {}
  explicit operator bool() const { return static_cast<bool>(handle_); }

  std::int32_t Int(std::uintptr_t address) const {
    std::int32_t value = 0;
    SIZE_T done = 0;
    ReadProcessMemory(handle_.Get(), reinterpret_cast<LPCVOID>(address), &value, sizeof value, &done);
    return value;
  }
  engine::ByteString Bytes(std::uintptr_t address, std::size_t count) const {
    engine::ByteString bytes(count);
    SIZE_T done = 0;
    ReadProcessMemory(handle_.Get(), reinterpret_cast<LPCVOID>(address), bytes.data(), count, &done);
    return bytes;
  }
  void Put(std::uintptr_t address, const engine::ByteString& bytes) const {
    SIZE_T done = 0;
    EXPECT_TRUE(WriteProcessMemory(handle_.Get(), reinterpret_cast<LPVOID>(address), bytes.data(), bytes.size(), &done));
  }
  void PutInt(std::uintptr_t address, std::int32_t value) const { Put(address, engine::Int32Bytes(value)); }

  // Every place in the host's private read-write memory (its heaps) where `text` starts.
  std::vector<std::uintptr_t> Find(std::string_view text) const {
    std::vector<std::uintptr_t> found;
    MEMORY_BASIC_INFORMATION region{};
    for (std::uintptr_t at = 0;
         VirtualQueryEx(handle_.Get(), reinterpret_cast<LPCVOID>(at), &region, sizeof region) == sizeof region;
         at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize) {
      if (region.State != MEM_COMMIT || region.Type != MEM_PRIVATE || region.Protect != PAGE_READWRITE) continue;
      std::string bytes(region.RegionSize, '\0');
      SIZE_T done = 0;
      if (!ReadProcessMemory(handle_.Get(), region.BaseAddress, bytes.data(), bytes.size(), &done)) continue;
      for (std::size_t i = bytes.find(text); i != std::string::npos; i = bytes.find(text, i + 1))
        found.push_back(reinterpret_cast<std::uintptr_t>(region.BaseAddress) + i);
    }
    return found;
  }

 private:
  win::Handle handle_;
};

// Presses `button` on the message box with this text once it shows (the window thread is
// inside the box meanwhile).
std::thread AnswerBox(std::wstring text, int button) {
  return std::thread([text = std::move(text), button] {
    for (int i = 0; i < 800; ++i) {
      HWND box = nullptr;
      while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
        wchar_t buffer[512] = {};
        GetDlgItemTextW(box, 0xFFFF, buffer, 512);
        if (text != buffer) continue;
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return;
      }
      Sleep(25);
    }
  });
}

// The program's parts as the wiring puts them together, on real windows, with a tracker of
// this test's own (the program's one is shared with the other tests of this binary).
class PageReload : public ::testing::Test {
 protected:
  PageReload() {
    context.game = [this] { return games.Current(); };
    catalogue::RegisterCatalogueCommands(commands, handlers, context);
    locks::RegisterLockHandlers(handlers, lockState, context);
    games.OnGameEnd([this] {
      std::string text;
      for (const std::string& what : lockState.StopForEndedGame()) text += (text.empty() ? "" : "、") + what;
      return text;
    });
    launcher::RegisterLauncherCommands(commands, handlers, launcher);
    scanner::RegisterScannerHandlers(popup, handlers, scanner);
    games.OnGameEnd([this] { return scanner.StopForEndedGame(); });
  }
  ~PageReload() override {
    windows.CloseWindow(kScanner);
    lockState.wantedOrder.StopWantedOrderLock();
    windows.CloseWindow(kMain);
    launcher.StopWorkers();
    launcher.EndRun();  // this run's hosts end and its host file goes
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // Handles the window thread's messages until `done` holds, within a generous bound.
  bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
      if (done()) return true;
      windows.WaitPumping(20);
    }
    return done();
  }
  void Click(std::string_view button) {
    SendMessageW(windows.ControlHwnd(kScanner, button), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([this] { return !scanner.Searching(); }));
  }
  void Type(std::string_view control, std::string_view text) { windows.SetText(kScanner, control, text); }
  // 无限通缉令修改 from the menu, answered as the player would.
  void StartWantedOrderLock() {
    std::thread yes = AnswerBox(L"你是否接受了通缉令？", IDYES);
    EXPECT_TRUE(commands.Dispatch(common::CommandKey{std::string(locks::kWantedOrderCommand)}));
    yes.join();
    EXPECT_TRUE(lockState.wantedOrder.Running());
  }
  // A first search of `value` in the planted bytes only.
  void Search(std::int64_t value, scanner::ValueType type = scanner::ValueType::Int32) {
    if (windows.Text(kScanner, 按钮_首次搜索) != "首次搜索") Click(按钮_首次搜索);
    windows.SetSelection(kScanner, 搜索类型, static_cast<int>(type));
    Type(起始地址, scanner::AddressHex(plant));
    Type(结束地址, scanner::AddressHex(plant + kPlantSize));
    Type(搜索内容, std::to_string(value));
    Click(按钮_首次搜索);
  }
  std::string Status() const { return windows.Text(kMain, ui::kStatusBox); }

  // The host started, found and embedded as at start-up; the planted bytes found in it, the
  // records put in place, and the host taken up again (句柄重拾): that page is the game.
  void StartAndPlant() {
    ASSERT_TRUE(launcher.WriteHostFile());
    launcher.LaunchHost();  // a host left behind by an earlier run ends first
    ASSERT_TRUE(WaitFor([] { return FindWindowW(nullptr, L"岚澈_内嵌窗口") != nullptr; }));
    ASSERT_TRUE(windows.OpenWindow(kMain));  // MainWindowCreated: the launcher finds the host
    ASSERT_TRUE(WaitFor([this] { return state.embedPending == 0; }));
    EmbeddedAndPlanted();
  }
  void EmbeddedAndPlanted() {
    process = state.TargetProcess();
    ASSERT_NE(process, 0u);
    ASSERT_EQ(process, launcher::FindProcessByName(launcher::kHostFileName, true));
    host = reinterpret_cast<HWND>(state.commandWindow.load());
    outside = std::make_unique<Outside>(process);
    ASSERT_TRUE(*outside);

    // Plant, find the copy the host keeps (the one its payload query answers from).
    ASSERT_TRUE(host::SendHostCommand(host, "跳转", Plant()));
    const std::vector<std::uintptr_t> copies = outside->Find(std::string_view(kMarker, kMarkerSize));
    ASSERT_FALSE(copies.empty());
    for (std::size_t i = 0; i < copies.size(); ++i)
      outside->Put(copies[i] + kMarkerSize - 1, {static_cast<std::uint8_t>('a' + i)});
    const UINT query = RegisterWindowMessageW(host::kHostPayloadQueryName);
    constexpr WPARAM kJump = 7;  // "跳转" is the eighth command
    const LRESULT kept = SendMessageW(host, query, kJump, kMarkerSize - 1) - 'a';
    ASSERT_GE(kept, 0);
    ASSERT_LT(static_cast<std::size_t>(kept), copies.size());
    plant = copies[static_cast<std::size_t>(kept)];
    saved = plant + kSavedAt;
    records[0] = plant + kRecordsAt;
    records[1] = plant + kRecordsAt + kRecordSize;
    PutRecords();
    ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::ReacquireHost)));
    ASSERT_EQ(state.TargetProcess(), process);
  }
  void PutRecords() const {
    outside->Put(records[0], locks::WantedOrderPattern(locks::kFirstWantedOrderKind));
    outside->Put(records[1], locks::WantedOrderPattern(locks::kSecondWantedOrderKind));
  }
  // Both held fields of both records read `one` and `zero`.
  bool RecordsHold(std::int32_t one, std::int32_t zero) const {
    for (std::uintptr_t r : records)
      if (outside->Int(r + 4) != one || outside->Int(r + 8) != zero) return false;
    return true;
  }
  // A saved address locked, and the wanted-order lock, both holding.
  void LockBoth() {
    if (!windows.IsOpen(kScanner)) ASSERT_TRUE(windows.OpenWindow(kScanner));
    Type(编辑框5, "20");  // the lock period
    Search(kSavedValue);
    ASSERT_EQ(scanner.ResultCount(), 1u);
    SendMessageW(windows.ControlHwnd(kScanner, 按钮3), BM_CLICK, 0, 0);  // 全部拉下
    ASSERT_GE(windows.RowCount(kScanner, 超级列表框2), 1);
    SendMessageW(windows.ControlHwnd(kScanner, 按钮6), BM_CLICK, 0, 0);  // 全部锁定
    ASSERT_TRUE(windows.IsRowChecked(kScanner, 超级列表框2, windows.RowCount(kScanner, 超级列表框2) - 1));
    outside->PutInt(saved, 5);
    EXPECT_TRUE(WaitFor([&] { return outside->Int(saved) == kSavedValue; }));
    StartWantedOrderLock();
    EXPECT_EQ(lockState.wantedOrder.LockAddresses(), (engine::HitList{records[0] + 12, records[1] + 12}));
    EXPECT_TRUE(WaitFor([&] { return RecordsHold(1, 0); }));
  }

  engine::GameTracker games;
  launcher::HostState state{.games = games};
  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  menu::CommandRegistry popup;
  ui::Win32Ui windows{handlers, GetModuleHandleW(nullptr)};
  catalogue::RunnerContext context{windows, engine::SystemTargetMemory()};
  locks::LockState lockState{context};
  launcher::Win32HostPlatform platform;
  launcher::HostLauncher launcher{windows, platform, state,
                                  [](std::string_view) { return std::string("<embed src=\"http://s.test/zmxy3.swf\">"); },
                                  "http://game.test/flash/78072.htm", [] { return GetTickCount64(); }};
  scanner::Scanner scanner{windows, engine::SystemTargetMemory(), {.game = [this] { return games.Current(); }}};
  std::uintptr_t plant = 0;  // the host's kept copy of the planted bytes
  std::uint32_t process = 0;
  HWND host = nullptr;
  std::unique_ptr<Outside> outside;
  std::uintptr_t saved = 0;
  std::uintptr_t records[2] = {};
};

TEST_F(PageReload, LocksStopWithTheirPageAndHoldAgainInTheReloadedOne) {
  StartAndPlant();
  if (HasFatalFailure()) return;
  const Outside& outside = *this->outside;
  const auto putRecords = [&] { PutRecords(); };
  const auto recordsHold = [&](std::int32_t one, std::int32_t zero) { return RecordsHold(one, zero); };

  // The page before: a saved address locked, and the wanted-order lock.
  LockBoth();
  EXPECT_EQ(windows.Items(kMain, ui::kRestoreList), std::vector<std::string>{"无限通缉令"});

  // 刷新游戏: both locks stop, the status box says what stopped, and the reloaded page's
  // memory at those addresses is left alone.
  ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::RefreshGame)));
  EXPECT_EQ(Status(), "刷新游戏成功！\r\n游戏已重新载入，已停止：无限通缉令、扫描结果、1个地址的锁定；还原列表已清空");
  EXPECT_FALSE(lockState.wantedOrder.Running());
  EXPECT_FALSE(windows.IsRowChecked(kScanner, 超级列表框2, 0));
  EXPECT_EQ(windows.ItemCount(kMain, ui::kRestoreList), 0);
  EXPECT_EQ(scanner.ResultCount(), 0u);
  EXPECT_EQ(windows.Text(kScanner, 按钮_首次搜索), "首次搜索");
  outside.PutInt(saved, 777);
  for (std::uintptr_t r : records) {
    outside.PutInt(r + 4, 7);
    outside.PutInt(r + 8, 9);
  }
  // Many periods of both locks (20 ms and 1 ms); a slow machine only sees fewer of them.
  windows.WaitPumping(600);
  EXPECT_EQ(outside.Int(saved), 777);
  EXPECT_TRUE(recordsHold(7, 9));

  // The saved row of the page before is not locked in this one; found again here, it holds.
  SendMessageW(windows.ControlHwnd(kScanner, 按钮6), BM_CLICK, 0, 0);  // 全部锁定
  EXPECT_FALSE(windows.IsRowChecked(kScanner, 超级列表框2, 0));
  EXPECT_EQ(windows.Text(kScanner, 透明标签1), "锁定失败[1个地址属于之前的游戏，未锁定，请重新搜索]");
  EXPECT_EQ(outside.Int(saved), 777);
  outside.PutInt(saved, kSavedValue);
  Search(kSavedValue);
  ASSERT_EQ(scanner.ResultCount(), 1u);
  SendMessageW(windows.ControlHwnd(kScanner, 按钮3), BM_CLICK, 0, 0);  // 全部拉下
  SendMessageW(windows.ControlHwnd(kScanner, 按钮6), BM_CLICK, 0, 0);
  ASSERT_EQ(windows.RowCount(kScanner, 超级列表框2), 2);
  EXPECT_FALSE(windows.IsRowChecked(kScanner, 超级列表框2, 0));
  ASSERT_TRUE(windows.IsRowChecked(kScanner, 超级列表框2, 1));
  outside.PutInt(saved, 5);
  EXPECT_TRUE(WaitFor([&] { return outside.Int(saved) == kSavedValue; }));
  putRecords();  // the reloaded page's own records
  StartWantedOrderLock();
  EXPECT_TRUE(WaitFor([&] { return recordsHold(1, 0); }));
  outside.PutInt(records[1] + 4, 0);
  EXPECT_TRUE(WaitFor([&] { return recordsHold(1, 0); }));

  // Dozens found, pulled down and locked at once: each is held at the value it had when
  // locked, never at zero or at another row's value.
  Search(kManyValue);
  ASSERT_EQ(scanner.ResultCount(), static_cast<std::size_t>(kMany));
  EXPECT_EQ(windows.Text(kScanner, 透明标签1), "当前搜索到：48个地址");
  SendMessageW(windows.ControlHwnd(kScanner, 按钮3), BM_CLICK, 0, 0);  // 全部拉下
  ASSERT_EQ(windows.RowCount(kScanner, 超级列表框2), 2 + kMany);
  const auto many = [&](int i) { return plant + kManyAt + 4 * static_cast<std::uintptr_t>(i); };
  for (int i = 0; i < kMany; ++i) outside.PutInt(many(i), 1000 + i);
  SendMessageW(windows.ControlHwnd(kScanner, 按钮6), BM_CLICK, 0, 0);  // 全部锁定
  for (int i = 0; i < kMany; ++i) outside.PutInt(many(i), 0);
  EXPECT_TRUE(WaitFor([&] {
    for (int i = 0; i < kMany; ++i)
      if (outside.Int(many(i)) != 1000 + i) return false;
    return true;
  }));
  for (int i = 0; i < kMany; ++i) EXPECT_EQ(outside.Int(many(i)), 1000 + i) << i;
  EXPECT_EQ(outside.Int(saved), kSavedValue);
}

// The host ended from outside (as when its Flash player takes it down) while a saved address
// and the wanted-order lock run: the game ends at once with one text, both locks stop, the
// ended host is opened by nothing, a catalogue command says it failed, and 窗口重启 brings a
// new game in which both hold again.
TEST_F(PageReload, TheHostsEndStopsItsGameAndRestartBringsANewOne) {
  StartAndPlant();
  if (HasFatalFailure()) return;
  LockBoth();
  if (HasFatalFailure()) return;

  {
    const win::Handle ending(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process));
    ASSERT_TRUE(ending && TerminateProcess(ending.Get(), 3));
    ASSERT_EQ(WaitForSingleObject(ending.Get(), 10000), WAIT_OBJECT_0);
  }
  EXPECT_TRUE(WaitFor([this] { return Status() == launcher::kHostClosedText; })) << Status();
  EXPECT_FALSE(static_cast<bool>(games.Current()));
  EXPECT_FALSE(lockState.wantedOrder.Running());
  EXPECT_FALSE(windows.IsRowChecked(kScanner, 超级列表框2, 0));
  EXPECT_EQ(windows.ItemCount(kMain, ui::kRestoreList), 0);
  // The launcher still holds the ended host's handle: its id names that process yet.
  EXPECT_EQ(engine::SystemTargetMemory().OpenProcess(process), 0u);

  ui::Colour during = 0;
  context.wait = [&](int milliseconds) {
    during = windows.TextColour(kMain, ui::kStatusBox);
    windows.WaitPumping(milliseconds);
  };
  ASSERT_TRUE(commands.Dispatch({"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石"}));
  context.wait = nullptr;
  EXPECT_EQ(Status(), ui::kPatchFailedText);
  EXPECT_EQ(during, ui::kStatusFailureColour);
  EXPECT_EQ(windows.ItemCount(kMain, ui::kRestoreList), 0);

  const std::uint32_t ended = process;
  ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::RestartHost)));
  ASSERT_TRUE(WaitFor([this] { return state.embedPending == 0; }));
  EXPECT_EQ(Status().rfind("进程嵌入成功", 0), 0u) << Status();
  EmbeddedAndPlanted();
  if (HasFatalFailure()) return;
  EXPECT_NE(process, ended);
  LockBoth();
}

// A number the game keeps in the Flash player's integer form: its atom put in the host
// beside a plain integer of the same number is found by the number as Flash整数, shown as
// the number, pulled down and held at its atom by the lock.
TEST_F(PageReload, AFlashIntegerInTheHostIsFoundByItsNumberPulledDownAndLocked) {
  StartAndPlant();
  if (HasFatalFailure()) return;
  const Outside& outside = *this->outside;
  constexpr std::int64_t kNumber = 123457;
  const std::size_t w = scanner::kFlashAtomBytes;
  const engine::ByteString atom = *scanner::FlashIntAtom(kNumber, w);
  const engine::ByteString plain = w == 8 ? engine::Int64Bytes(kNumber) : engine::Int32Bytes(kNumber);
  // Whole words inside the planted values.
  const std::uintptr_t word = (plant + kManyAt + w - 1) / w * w;
  outside.Put(word, atom);
  outside.Put(word + 2 * w, plain);

  ASSERT_TRUE(windows.OpenWindow(kScanner));
  Type(编辑框4, "20");
  Type(编辑框5, "20");
  Search(kNumber, scanner::ValueType::FlashInt);
  ASSERT_EQ(scanner.ResultCount(), 1u);
  EXPECT_EQ(windows.Text(kScanner, 透明标签1), "当前搜索到：1个地址");
  SendMessageW(windows.ControlHwnd(kScanner, 按钮3), BM_CLICK, 0, 0);  // 全部拉下
  ASSERT_EQ(windows.RowCount(kScanner, 超级列表框2), 1);
  EXPECT_EQ(windows.Cell(kScanner, 超级列表框2, 0, 1), scanner::AddressHex(word));
  EXPECT_EQ(windows.Cell(kScanner, 超级列表框2, 0, 2), "Flash整数");
  EXPECT_TRUE(WaitFor([&] { return windows.Cell(kScanner, 超级列表框2, 0, 4) == std::to_string(kNumber); }));

  SendMessageW(windows.ControlHwnd(kScanner, 按钮6), BM_CLICK, 0, 0);  // 全部锁定
  ASSERT_TRUE(windows.IsRowChecked(kScanner, 超级列表框2, 0));
  for (int i = 0; i < 3; ++i) {
    outside.Put(word, *scanner::FlashIntAtom(i, w));
    EXPECT_TRUE(WaitFor([&] { return outside.Bytes(word, w) == atom; }));
  }
  EXPECT_EQ(outside.Bytes(word + 2 * w, w), plain);
}

// The same parts with the run's memory of each game's changes, as the wiring adds it.
class PageReloadReapply : public PageReload {
 protected:
  PageReloadReapply() {
    context.changes = &reapply;
    launcher.SetGameEndedNote([this] { return reapply.GameEnded(); });
  }
  // The base's end closes 窗口_主, which ends the game and asks for the end's note: by then
  // this part has gone, so it is taken off first.
  ~PageReloadReapply() override {
    context.changes = nullptr;
    launcher.SetGameEndedNote({});
  }

  // Item codes in the host's kept copy of the planted bytes, where nothing else holds them.
  void PutCodes() const {
    outside->Put(plant + kManyAt, engine::ByteString{'z', 'j', 'l', 'd'});
    outside->Put(plant + kManyAt + 16, engine::ByteString{'h', 'y', 'z', 'z', 's'});
  }
  std::string Codes() const {
    const engine::ByteString first = outside->Bytes(plant + kManyAt, 4);
    const engine::ByteString second = outside->Bytes(plant + kManyAt + 16, 5);
    return std::string(first.begin(), first.end()) + " " + std::string(second.begin(), second.end());
  }

  menu::MenuBinding menu{windows, std::string(kMain), menu::MainMenuTree(), commands, menu::kMainMenuFirstId};
  reapply::Reapply reapply{context, commands, menu};
};

// Two catalogue commands, 刷新游戏, the codes back in the reloaded page: the command makes
// both replacements again in the host's memory and puts both restore items back.
TEST_F(PageReloadReapply, TheLastPagesCommandsComeBackInTheReloadedOne) {
  StartAndPlant();
  if (HasFatalFailure()) return;
  PutCodes();
  ASSERT_TRUE(commands.Dispatch({"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石"}));
  ASSERT_TRUE(commands.Dispatch({"物品修改 > 合成 > 混元珍珠伞 > 道具 > 还童丹"}));
  ASSERT_EQ(Codes(), "sms3 wphtd");
  const std::vector<std::string> items{"紫金铃铛改三级生命石", "混元珍珠伞改还童丹"};
  ASSERT_EQ(windows.Items(kMain, ui::kRestoreList), items);
  EXPECT_FALSE(menu.IsEnabled(menu::KeyOf(menu::CommandId::ReapplyLastChanges)));

  ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::RefreshGame)));
  EXPECT_EQ(Status(),
            "刷新游戏成功！\r\n游戏已重新载入，还原列表已清空\r\n"
            "上次的2项修改可用 增强功能 › 重新应用上次的修改 一键恢复");
  EXPECT_EQ(windows.ItemCount(kMain, ui::kRestoreList), 0);
  EXPECT_EQ(Codes(), "sms3 wphtd");  // nothing written by the reload itself

  PutCodes();  // the reloaded page's own codes
  ASSERT_TRUE(menu.IsEnabled(menu::KeyOf(menu::CommandId::ReapplyLastChanges)));
  ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::ReapplyLastChanges)));
  EXPECT_EQ(Codes(), "sms3 wphtd");
  EXPECT_EQ(windows.Items(kMain, ui::kRestoreList), items);
  EXPECT_EQ(Status(), "重新应用上次的修改完毕：已恢复2项");
  EXPECT_FALSE(menu.IsEnabled(menu::KeyOf(menu::CommandId::ReapplyLastChanges)));

  // Their restore items undo them in this page as they would have in the one before.
  windows.SetSelection(kMain, ui::kRestoreList, 0);
  ASSERT_TRUE(catalogue::RestoreSelected(context, 0));
  ASSERT_TRUE(catalogue::RestoreSelected(context, 0));
  EXPECT_EQ(Codes(), "zjld hyzzs");
}

}  // namespace
}  // namespace app
