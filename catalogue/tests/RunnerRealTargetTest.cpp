// Catalogue commands against a real child process through the platform's target memory.
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/PlantedChild.h"
#include "catalogue/CatalogueCommands.h"
#include "catalogue/CharacterRecord.h"
#include "engine/Gbk.h"
#include "engine/SystemTarget.h"
#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"

namespace catalogue {

namespace {

using engine::Hex;

// Pattern i of the child sits at offset 4096 * (i + 1) of its private block.
class RunnerRealTarget : public ::testing::Test {
 protected:
  // Members are built in this order and hold references to earlier ones: the windows use
  // `handlers`, and the context uses `ui`. Reordering them would hand out references to objects
  // not yet built.
  ui::HandlerRegistry handlers;
  ui::HeadlessUi ui{handlers};
  menu::CommandRegistry commands;
  RunnerContext context{ui, engine::SystemTargetMemory()};
  std::unique_ptr<engine::PlantedChild> child;
  engine::TargetAddress block = 0;
  std::size_t blockSize = 0;

  // Must run before a test dispatches a command or raises an event, since the child, the game
  // hook, the window and the registered commands all come from here.
  void Start(const std::vector<engine::ByteString>& patterns) {
    child = std::make_unique<engine::PlantedChild>(engine::ProgramBesideTests("catalogue_target_child"), patterns);
    ASSERT_TRUE(child->Ready());
    block = child->block();
    blockSize = child->blockSize();
    // Copied into the hook by value, so asking for the game does not go through `child`.
    const std::uint32_t id = child->Id();
    context.game = [id] { return engine::Game{id}; };
    ui.OpenWindow(ui::kMainWindow);
    RegisterCatalogueCommands(commands, handlers, context);
  }
  static engine::TargetAddress Offset(std::size_t pattern) { return engine::PlantedChild::Offset(pattern); }
  std::string PeekHex(engine::TargetAddress address, std::size_t count) { return child->PeekHex(address, count); }
};

TEST_F(RunnerRealTarget, AppliedEntriesRestoredLeaveTheBlockAsItWas) {
  Start({engine::GbkText("wpxt"), engine::GbkText("wpsc"), engine::GbkText("cs_sp_hy"), engine::GbkText("zbwq"), engine::GbkText("wplvdyl")});
  // The whole block is kept, including the space between patterns, so the last comparison also
  // catches a write outside the planted places.
  const std::string before = PeekHex(block, blockSize);
  for (const char* path : {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头 > 三级生命石",
                           "物品修改 > 合成 > 花宴 > 普通神秘商人时装",
                           "炼丹修改 > 错位 > 放合成→修改→取下→还原 > 时装错位到装备",
                           "物品修改 > 商店 > 水下商店 > 第4格 > 精良救世英雄"})
    ASSERT_TRUE(commands.Dispatch(common::CommandKey{path})) << path;

  EXPECT_EQ(PeekHex(block + Offset(0), 4), Hex(engine::GbkText("sms3")));
  EXPECT_EQ(PeekHex(block + Offset(1), 4), Hex(engine::GbkText("sms3")));
  EXPECT_EQ(PeekHex(block + Offset(2), 8), Hex(engine::GbkText("ptsmsrsz")));
  EXPECT_EQ(PeekHex(block + Offset(3), 4), Hex(engine::GbkText("zbsz")));
  EXPECT_EQ(PeekHex(block + Offset(4), 7), Hex(engine::GbkText("_jsyxjl")));
  // Four entries give four items although five places changed, because the first entry rewrites
  // both "wpxt" and "wpsc".
  EXPECT_EQ(ui.ItemCount(ui::kMainWindow, kRestoreList), 4);

  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"还原 > 一键全部还原"}));
  EXPECT_EQ(PeekHex(block, blockSize), before);
}

TEST_F(RunnerRealTarget, ClassChangeRewritesTheMarkerInTheChild) {
  Start({ClassMarker(1), ClassMarker(2)});
  // Selections count from 0 and classes from 1: index 0 means class 1 and index 3 means class 4.
  // Marker 1 becomes marker 4, and the marker of class 2 must stay.
  ui.SetSelection(ui::kMainWindow, "组合框1", 0);
  ui.SetSelection(ui::kMainWindow, "组合框2", 3);
  ui.Raise(ui::kMainWindow, "按钮_自定义修改1", ui::Event::Clicked);
  EXPECT_EQ(PeekHex(block + Offset(0), 25), Hex(ClassMarker(4)));
  EXPECT_EQ(PeekHex(block + Offset(1), 25), Hex(ClassMarker(2)));

  // Index 1 is class 2, whose untouched marker is pattern 1. The number is written kSoulsDistance
  // bytes before that marker, as a little-endian integer: c0 95 a9 05 reads as 0x05A995C0.
  ui.SetSelection(ui::kMainWindow, "组合框3", 1);
  ui.Raise(ui::kMainWindow, "按钮4", ui::Event::Clicked);
  EXPECT_EQ(PeekHex(block + Offset(1) - kSoulsDistance, 4), "c095a905");  // 95000000
}

}  // namespace

}  // namespace catalogue
