#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "host/clock/ImportPatch_win.h"
#include "host/clock/tests/ClockProbe.h"

namespace host {
namespace {

DWORD WINAPI FixedTickCount() { return 4242; }

bool AnyDll(std::string_view) { return true; }
bool NoDll(std::string_view) { return false; }
bool KernelOnly(std::string_view name) { return _strnicmp(name.data(), "kernel32", 8) == 0 || _strnicmp(name.data(), "api-ms-win-", 11) == 0; }

void* Replacement() { return reinterpret_cast<void*>(&FixedTickCount); }

// The probe's real tick count, between two of ours.
void ExpectRealTickCount(const ClockProbe& probe) {
  const DWORD before = GetTickCount();
  const DWORD seen = probe.tickCount();
  const DWORD after = GetTickCount();
  EXPECT_LE(before, seen);
  EXPECT_LE(seen, after);
}

TEST(ImportPatch, PointsAModulesImportAtTheReplacementAndPutsItBack) {
  const ClockProbe probe = EarlyProbe();
  ASSERT_TRUE(probe.Complete());
  const ImportHook byName[] = {{"GetTickCount", nullptr, Replacement()}};
  std::vector<PatchedSlot> changes;
  EXPECT_EQ(PatchImports(probe.module, byName, KernelOnly, changes), 1u);
  EXPECT_EQ(probe.tickCount(), 4242u);
  const ULONGLONG before = GetTickCount64();  // the other imports are untouched
  const ULONGLONG seen = probe.tickCount64();
  EXPECT_LE(before, seen);
  EXPECT_LE(seen, GetTickCount64());
  EXPECT_EQ(PatchImports(probe.module, byName, KernelOnly, changes), 0u) << "a patched slot is left as it is";
  ASSERT_EQ(changes.size(), 1u);
  RestoreImports(changes);
  ExpectRealTickCount(probe);
  RestoreImports(changes);  // twice: the slot no longer holds the replacement, nothing changes
  ExpectRealTickCount(probe);
}

TEST(ImportPatch, FindsASlotByTheAddressItHoldsAndHonoursTheSourceFilter) {
  const ClockProbe probe = EarlyProbe();
  ASSERT_TRUE(probe.Complete());
  const void* real = reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount"));
  const ImportHook byAddress[] = {{"NotImportedByThatName", real, Replacement()}};
  std::vector<PatchedSlot> changes;
  EXPECT_EQ(PatchImports(probe.module, byAddress, NoDll, changes), 0u);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(PatchImports(probe.module, byAddress, AnyDll, changes), 1u);
  EXPECT_EQ(probe.tickCount(), 4242u);
  RestoreImports(changes);
  ExpectRealTickCount(probe);

  const ImportHook unknown[] = {{"NoSuchFunction", nullptr, Replacement()}};
  EXPECT_EQ(PatchImports(probe.module, unknown, AnyDll, changes), 0u);
}

TEST(ImportPatch, ModulesNameThemselvesInTheirExports) {
  EXPECT_EQ(_stricmp(std::string(ExportedModuleName(GetModuleHandleW(L"kernel32.dll"))).c_str(), "kernel32.dll"), 0);
  EXPECT_EQ(_stricmp(std::string(ExportedModuleName(EarlyProbe().module)).c_str(), "clock_probe.dll"), 0);
  EXPECT_TRUE(ExportedModuleName(nullptr).empty());
}

}  // namespace
}  // namespace host
