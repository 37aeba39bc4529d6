#pragma once
// The flows over the headless windows and a 32-bit fake host, with the catalogue's commands
// and the flows' own registered as the program registers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueCommands.h"
#include "catalogue/testing/FakeGameContext.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/Gbk.h"
#include "PassSignal.h"
#include "flows/Flows.h"
#include "flows/GuidedFlows.h"
#include "flows/RandomText.h"
#include "catalogue/Runner.h"
#include "engine/Encodings.h"
#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "ui/controls/MainControls.h"

class FlowsFixture : public ::testing::Test, protected catalogue::FakeGameContext {
 protected:
  menu::CommandRegistry commands;
  flows::GuidedFlows flows{context, ui};
  engine::FakeRegion* region = nullptr;
  std::string initialStatus;  // the window's own greeting

  FlowsFixture() {
    pageLoad = 1;  // moved on to reload the game's page
    context.ticks = [] { return std::uint64_t{1000}; };
    catalogue::RegisterCatalogueCommands(commands, handlers, context);
    flows::RegisterFlows(commands, handlers, flows, context);
    region = &process.AddRegion(kBase, engine::ByteString(4096, 0));
    initialStatus = Status();
  }
  ~FlowsFixture() override { flows.workers().JoinAll(); }

  void Put(std::size_t offset, const engine::ByteString& bytes) {
    std::copy(bytes.begin(), bytes.end(), region->bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  void Put(std::size_t offset, std::string_view text) { Put(offset, engine::GbkText(text)); }
  engine::ByteString Peek(std::size_t offset, std::size_t count) const { return process.Peek(kBase + offset, count); }
  std::string PeekText(std::size_t offset, std::size_t count) const { return engine::GbkToUtf8(Peek(offset, count)); }

  // Writes the host received at one address.
  int WritesAt(std::size_t offset) const {
    return static_cast<int>(std::count_if(memory.calls.begin(), memory.calls.end(), [&](const engine::FakeCall& c) {
      return c.kind == engine::FakeCall::Write && c.address == kBase + offset && c.succeeded;
    }));
  }
  int Writes() const { return static_cast<int>(memory.CountCalls(engine::FakeCall::Write)); }

  bool Run(std::string_view path) { return commands.Dispatch(common::CommandKey{std::string(path)}); }
  // Runs a command and waits for the worker it may have started.
  void RunToEnd(std::string_view path) {
    EXPECT_TRUE(Run(path)) << path;
    flows.workers().JoinAll();
  }
  void Answers(std::initializer_list<ui::Answer> answers) {
    for (ui::Answer a : answers) ui.QueueAnswer(a);
  }

  std::string Status() const { return ui.Text(ui::kMainWindow, ui::kStatusBox); }
  std::vector<std::string> SharedList() const { return ui.Items(ui::kMainWindow, ui::main::列表框_综合); }
  int RestoreItems() const { return ui.ItemCount(ui::kMainWindow, ui::kRestoreList); }
};
