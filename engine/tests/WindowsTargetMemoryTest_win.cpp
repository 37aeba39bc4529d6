#include <gtest/gtest.h>

#include <windows.h>

#include "engine/testing/ChildProcess.h"
#include "common/win/Owned.h"
#include "engine/MemoryConstants.h"
#include "engine/SystemTarget.h"
#include "engine/WalkRegions.h"

namespace engine {

namespace {

TEST(WindowsTargetMemoryTest, DescribesOwnMemoryTheWayTheFiltersExpect) {
  TargetMemory& memory = SystemTargetMemory();
  EXPECT_EQ(memory.AddressBits(), static_cast<int>(sizeof(void*) * 8));
  auto* block = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 2 * 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(block, nullptr);
  DWORD old = 0;
  // Guarding just the second page gives the halves different protection, so Windows reports two
  // regions of 4096 bytes instead of one of 8192.
  ASSERT_TRUE(VirtualProtect(block + 4096, 4096, PAGE_READWRITE | PAGE_GUARD, &old));
  ScopedProcessHandle self(memory, memory.GetCurrentProcessId());
  ASSERT_TRUE(self);

  RegionRecord r;
  ASSERT_TRUE(memory.VirtualQueryEx(self.get(), reinterpret_cast<std::uintptr_t>(block), r));
  EXPECT_EQ(r.Type, RegionType::Private);
  EXPECT_EQ(r.Protect, Protect::ReadWrite);
  EXPECT_EQ(r.State, RegionState::Commit);
  EXPECT_EQ(r.RegionSize, 4096u);
  ASSERT_TRUE(memory.VirtualQueryEx(self.get(), reinterpret_cast<std::uintptr_t>(block) + 4096, r));
  // Guard is a bit added to the base protection, so both must come through. The filter below must
  // still accept such a page.
  EXPECT_EQ(r.Protect, Protect::ReadWrite | Protect::Guard);
  EXPECT_TRUE(RegionPassesFilter(RegionFilter::PrivateRegions, r));
  // MEM_RELEASE requires a size of 0 and frees the whole reservation, both pages together.
  VirtualFree(block, 0, MEM_RELEASE);
}

// Whether the process's token has the debug privilege switched on.
bool DebugPrivilegeOn(DWORD processId) {
  win::Handle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
  HANDLE rawToken = nullptr;
  // A process or token that cannot be opened answers false, the same as a privilege that is off.
  if (!process || !OpenProcessToken(process.Get(), TOKEN_QUERY, &rawToken)) return false;
  win::Handle token(rawToken);
  LUID debug{};
  if (!LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &debug)) return false;
  PRIVILEGE_SET wanted{1, PRIVILEGE_SET_ALL_NECESSARY, {{debug, 0}}};
  BOOL on = FALSE;
  // PrivilegeCheck's return value tells whether the query worked; the answer itself is in `on`, so
  // both are needed.
  return PrivilegeCheck(token.Get(), &wanted, &on) && on;
}

TEST(WindowsTargetMemoryTest, PrivilegeAndSuspendCallsSucceedOnARealChild) {
  TargetMemory& memory = SystemTargetMemory();
  ChildProcess child(ProgramBesideTests("engine_target_child"), {"41424344"});
  ASSERT_TRUE(child.Started());
  child.ReadLine();
  // A true result means that the call succeeded, not that the privilege is now on, which is why
  // the token is queried separately below.
  EXPECT_TRUE(memory.EnableDebugPrivilege(child.Id()));
  EXPECT_TRUE(memory.EnableDebugPrivilege(GetCurrentProcessId()));
  // Nothing is switched on, in the host's token or in the helper's (whose hosts inherit it).
  EXPECT_FALSE(DebugPrivilegeOn(child.Id()));
  EXPECT_FALSE(DebugPrivilegeOn(GetCurrentProcessId()));
  EXPECT_TRUE(memory.SetTargetSuspended(child.Id(), true));
  // Undoes the suspension above, so the child can run again before the test ends.
  EXPECT_TRUE(memory.SetTargetSuspended(child.Id(), false));
  EXPECT_FALSE(memory.SetTargetSuspended(0, false));  // nothing to open
  EXPECT_FALSE(memory.EnableDebugPrivilege(0));
}

// A handle held elsewhere (the launcher's) keeps an ended process's object and its id
// alive: it is still not opened as a target.
TEST(WindowsTargetMemoryTest, AnEndedProcessIsNotOpenedWhileItsHandleIsHeld) {
  TargetMemory& memory = SystemTargetMemory();
  ChildProcess child(ProgramBesideTests("engine_target_child"), {"41424344"});
  ASSERT_TRUE(child.Started());
  child.ReadLine();
  const win::Handle held(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, child.Id()));
  ASSERT_TRUE(held);
  const ProcessHandle running = memory.OpenProcess(child.Id());
  EXPECT_NE(running, 0u);
  memory.CloseHandle(running);
  child.Kill();
  EXPECT_EQ(memory.OpenProcess(child.Id()), 0u);
  EXPECT_FALSE(memory.EnableDebugPrivilege(child.Id()));
}

}  // namespace

}  // namespace engine
