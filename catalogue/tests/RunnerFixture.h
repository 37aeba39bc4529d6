#pragma once
// A runner context over the headless windows and a 32-bit fake target whose clock, waits and
// trims the test steers and watches.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/Runner.h"
#include "catalogue/testing/FakeGameContext.h"
#include "engine/Gbk.h"

namespace catalogue {

class RunnerFixture : public ::testing::Test, protected FakeGameContext {
 protected:
  std::uint64_t now = 1000;
  int trims = 0;

  RunnerFixture() {
    context.ticks = [this] { return now; };
    context.wait = [this](int ms) {
      waits.push_back(ms);
      now += static_cast<std::uint64_t>(ms);
    };
    context.trimWorkingSet = [this] { ++trims; };
  }

  // One private read-write region of `size` zero bytes at kBase.
  engine::FakeRegion& Region(std::size_t size = 4096) { return process.AddRegion(kBase, engine::ByteString(size, 0)); }
  static void Put(engine::FakeRegion& region, std::size_t offset, std::string_view text) {
    const engine::ByteString bytes = engine::GbkText(text);
    std::copy(bytes.begin(), bytes.end(), region.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  std::string Peek(engine::TargetAddress address, std::size_t count) const { return engine::GbkToUtf8(process.Peek(address, count)); }

  std::string Status() const { return ui.Text(ui::kMainWindow, kStatusBox); }
  std::vector<std::string> Items(std::string_view list) const { return ui.Items(ui::kMainWindow, list); }
  struct RestoreItem {
    std::string caption;
    std::int64_t code;
    bool operator==(const RestoreItem&) const = default;
  };
  std::vector<RestoreItem> RestoreItems() const {
    std::vector<RestoreItem> items;
    for (int i = 0; i < ui.ItemCount(ui::kMainWindow, kRestoreList); ++i)
      items.push_back({ui.ItemText(ui::kMainWindow, kRestoreList, i), ui.ItemData(ui::kMainWindow, kRestoreList, i)});
    return items;
  }

  static const PatchEntry& Entry(std::string_view path, int occurrence = 0) {
    const PatchEntry* entry = Catalogue::Loaded().Find(common::CommandKey{std::string(path), occurrence});
    if (entry == nullptr) ADD_FAILURE() << "no catalogue entry " << path;
    static const PatchEntry kNone;
    return entry ? *entry : kNone;
  }
};

// Address texts of a 32-bit target, as the record lists hold them.
inline std::string At(engine::TargetAddress address) { return std::to_string(static_cast<std::int32_t>(address)); }

}  // namespace catalogue
