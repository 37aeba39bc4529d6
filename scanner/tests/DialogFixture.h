/*
 * Gives the scanner's dialog tests a headless set of windows and one fake process whose memory
 * sits behind a mutex. The dialogs reach the process through SerializedMemory, and so do helpers
 * such as Peek and Calls, which may therefore run while the browser's threads are reading. The
 * constructor adds the process and registers the dialogs' handlers before it opens the scanner
 * window.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/FakeTargetMemory.h"
#include "scanner/ScannerDialogs.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {

// The fake process behind one lock: the memory browser's two threads and the test's own
// calls share it.
class SerializedMemory final : public engine::TargetMemory {
 public:
  explicit SerializedMemory(engine::FakeTargetMemory& inner) : inner_(inner) {}

  // Runs f on the fake with the lock held and passes its result on with its exact type, so a
  // reference stays a reference. The mutex is not recursive: f must use the fake it is given and
  // not call back into this wrapper.
  template <typename F>
  decltype(auto) Locked(F&& f) {
    std::lock_guard lock(mutex_);
    return f(inner_);
  }

  engine::ProcessHandle OpenProcess(std::uint32_t id) override { return Locked([&](auto& m) { return m.OpenProcess(id); }); }
  bool VirtualQueryEx(engine::ProcessHandle h, engine::TargetAddress a, engine::RegionRecord& r) override {
    return Locked([&](auto& m) { return m.VirtualQueryEx(h, a, r); });
  }
  bool ReadProcessMemory(engine::ProcessHandle h, engine::TargetAddress a, void* d, std::size_t n) override {
    return Locked([&](auto& m) { return m.ReadProcessMemory(h, a, d, n); });
  }
  bool WriteProcessMemory(engine::ProcessHandle h, engine::TargetAddress a, const void* s, std::size_t n) override {
    return Locked([&](auto& m) { return m.WriteProcessMemory(h, a, s, n); });
  }
  void CloseHandle(engine::ProcessHandle h) override { Locked([&](auto& m) { m.CloseHandle(h); }); }
  std::uint32_t GetCurrentProcessId() override { return Locked([](auto& m) { return m.GetCurrentProcessId(); }); }
  bool EnableDebugPrivilege(std::uint32_t id) override {
    return Locked([&](auto& m) { return m.EnableDebugPrivilege(id); });
  }
  int AddressBits() const override { return inner_.AddressBits(); }

 protected:
  bool SuspendProcess(std::uint32_t id, bool suspend) override {
    return Locked([&](auto& m) { return m.SetTargetSuspended(id, suspend); });
  }

 private:
  engine::FakeTargetMemory& inner_;
  std::mutex mutex_;
};

// The scanner window with its saved-address list, the dialogs registered against a fake host.
class DialogFixture : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kHost = 4242;
  static constexpr std::string_view kScanner = ui::kScannerWindow;
  static constexpr std::string_view kSaved = ui::scanner::超级列表框2;

  explicit DialogFixture(int addressBits = 32) : fake(addressBits), memory(fake) {
    fake.AddProcess(kHost);
    RegisterScannerDialogs(handlers, dialogs);
    ui.OpenWindow(kScanner);
  }
  // The windows close here because the members, dialogs and memory among them, are still alive in
  // the destructor's body.
  ~DialogFixture() override {
    for (const ui::WindowDef* w : ui::AllWindows()) ui.CloseWindow(w->name);
  }

  // A row of the saved list: 锁定, 地址, 类型, 长度, 数值, 备注.
  int AddSaved(std::vector<std::string> cells) { return ui.AddRow(kScanner, kSaved, cells); }
  // Returns a copy, which a test can edit into the expected list and compare with the rows after a
  // dialog has run.
  std::vector<std::vector<std::string>> SavedRows() {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < ui.RowCount(kScanner, kSaved); ++r) rows.push_back(ui.Row(kScanner, kSaved, r));
    return rows;
  }
  // The returned reference outlives the lock, so changing the region while threads read needs
  // another Locked call.
  engine::FakeRegion& AddRegion(engine::TargetAddress start, engine::ByteString bytes) {
    return memory.Locked([&](engine::FakeTargetMemory& m) -> engine::FakeRegion& { return m.Process(kHost).AddRegion(start, bytes); });
  }
  engine::ByteString Peek(engine::TargetAddress address, std::size_t count) {
    return memory.Locked([&](engine::FakeTargetMemory& m) { return m.Process(kHost).Peek(address, count); });
  }
  std::size_t Calls(engine::FakeCall::Kind kind) {
    return memory.Locked([&](engine::FakeTargetMemory& m) { return m.CountCalls(kind); });
  }
  // Polls until the condition holds or two seconds have passed.
  static bool WaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before the deadline, so a sleep that runs past the limit is still
    // followed by one last test.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // The order of declaration matters: ui is built on handlers, memory on fake, and dialogs on
  // memory and ui, so dialogs comes last and is destroyed first.
  ui::HandlerRegistry handlers;
  ui::HeadlessUi ui{handlers};
  engine::FakeTargetMemory fake;
  SerializedMemory memory;
  ScannerDialogs dialogs{{&memory, [] { return engine::Game{kHost}; }}, ui};
};

}  // namespace scanner
