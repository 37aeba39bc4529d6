/*
 * Checks how a registry routes a command key, a path plus an occurrence number, to the code that
 * runs it. Dispatch tries the registered handler, then the fallback, and reports whether one of
 * them took the command; observers hear of it only afterwards and only on success. Handlers here
 * write to local logs or counters, so the choice and the order of calls can both be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/CommandRegistry.h"
#include "menu/MenuTree.h"

namespace menu {
namespace {

TEST(CommandRegistry, DispatchesByPathAndOccurrence) {
  CommandRegistry registry;
  std::vector<std::string> ran;
  const std::string restore = "宠物修改 > 宠物 > 打不开背包恢复";
  // The eight keys differ only in occurrence, so a lookup by path alone would run the wrong
  // handler.
  for (int i = 0; i < 8; ++i) {
    registry.Register({restore, i}, [&ran, i] { ran.push_back("restore " + std::to_string(i)); });
  }
  registry.Register({"辅助管理 > 刷新游戏 "}, [&ran] { ran.push_back("refresh"); });

  EXPECT_TRUE(registry.Dispatch({restore, 5}));
  EXPECT_TRUE(registry.Dispatch({restore, 0}));
  EXPECT_TRUE(registry.Dispatch({"辅助管理 > 刷新游戏 "}));
  // Near misses reach nothing: no trailing blank, an occurrence past the last.
  EXPECT_FALSE(registry.Dispatch({"辅助管理 > 刷新游戏"}));
  EXPECT_FALSE(registry.Dispatch({restore, 8}));
  EXPECT_EQ(ran, (std::vector<std::string>{"restore 5", "restore 0", "refresh"}));

  // Registering a key again replaces its handler instead of adding a second one.
  registry.Register({restore, 5}, [&ran] { ran.push_back("replaced"); });
  registry.Dispatch({restore, 5});
  EXPECT_EQ(ran.back(), "replaced");
}

TEST(CommandRegistry, ObserversSeeHandledCommandsAfterTheyRan) {
  CommandRegistry registry;
  std::vector<std::string> log;
  registry.Register({"a > b"}, [&log] { log.push_back("ran a > b"); });
  registry.SetFallback([&log](const common::CommandKey& key) {
    log.push_back("fallback " + key.path);
    // The fallback's result decides whether the command counts as handled: "a > d" reaches it but
    // yields false, so no "seen" entry follows.
    return key.path == "a > c";
  });
  const int observer = registry.AddObserver([&log](const common::CommandKey& key) { log.push_back("seen " + key.path); });
  registry.Dispatch({"a > b"});
  registry.Dispatch({"a > c"});
  registry.Dispatch({"a > d"});  // nothing handled it: not seen
  EXPECT_EQ(log, (std::vector<std::string>{"ran a > b", "seen a > b", "fallback a > c", "seen a > c",
                                           "fallback a > d"}));
  registry.RemoveObserver(observer);
  log.clear();
  registry.Dispatch({"a > b"});
  EXPECT_EQ(log, std::vector<std::string>{"ran a > b"});
}

TEST(CommandRegistry, FallbackTakesWhatHasNoHandler) {
  CommandRegistry registry;
  std::vector<common::CommandKey> toFallback;
  int own = 0;
  registry.Register({"a > b"}, [&own] { ++own; });
  EXPECT_FALSE(registry.Dispatch({"a > c"}));  // no fallback yet
  registry.SetFallback([&toFallback](const common::CommandKey& key) {
    toFallback.push_back(key);
    return key.path != "unknown";
  });
  EXPECT_TRUE(registry.Dispatch({"a > b"}));
  EXPECT_TRUE(registry.Dispatch({"a > c", 1}));
  EXPECT_FALSE(registry.Dispatch({"unknown"}));
  EXPECT_EQ(own, 1);
  // The key arrives whole, with its occurrence, and one written without an occurrence has 0. "a >
  // b" is missing because its own handler took it.
  EXPECT_EQ(toFallback, (std::vector<common::CommandKey>{{"a > c", 1}, {"unknown", 0}}));

  // An empty handler counts as none.
  registry.Register({"a > d"}, nullptr);
  EXPECT_TRUE(registry.Dispatch({"a > d"}));
  EXPECT_EQ(toFallback.back().path, "a > d");
}

TEST(CommandRegistry, EveryMenuCommandDispatchesToItsOwnHandler) {
  CommandRegistry registry;
  std::vector<MenuCommand> commands = MainMenuCommands();
  std::vector<int> hits(commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    registry.Register(commands[i].key, [&hits, i] { ++hits[i]; });
  }
  for (const MenuCommand& c : commands) ASSERT_TRUE(registry.Dispatch(c.key)) << c.key.path;
  // Counting the slots that equal 1 catches shared keys: if two commands had the same key, the
  // later handler would be hit twice and the earlier one never, giving 2 and 0.
  EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), static_cast<long>(commands.size()));
}

}  // namespace
}  // namespace menu
