/*
 * Checks that PatchImports swaps entries in a module's import table, records what it changed so
 * that RestoreImports can undo it, and leaves the page protection as it found it. The first tests
 * patch the probe DLL and call through it, so a swapped slot shows as the fixed 4242. The later
 * ones build a one-page image in memory, whose import slot shares the page with runnable code, and
 * patch it under four protections and while two threads execute it. The probe's slots are restored
 * within each test that patches them, because the loaded DLL is shared by the whole process.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include <atomic>
#include <thread>
#include <vector>

#include "host/clock/ImportPatch_win.h"
#include "host/clock/tests/ClockProbe.h"

namespace host {
namespace {

DWORD WINAPI FixedTickCount() { return 4242; }

bool AnyDll(std::string_view) { return true; }
bool NoDll(std::string_view) { return false; }
// An import of a kernel function may name an API set (api-ms-win-...) instead of kernel32, so both
// prefixes pass. Case is ignored, as import tables spell DLL names either way.
bool KernelOnly(std::string_view name) { return _strnicmp(name.data(), "kernel32", 8) == 0 || _strnicmp(name.data(), "api-ms-win-", 11) == 0; }

void* Replacement() { return reinterpret_cast<void*>(&FixedTickCount); }

// The probe's real tick count, between two of ours.
void ExpectRealTickCount(const ClockProbe& probe) {
  const DWORD before = GetTickCount();
  const DWORD seen = probe.tickCount();
  const DWORD after = GetTickCount();
  // Equal values are fine: the tick count moves in coarse steps, so all three readings are often
  // the same.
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
  // The name matches no import, so a hit can only come from the address, which is the one the
  // loader wrote into the slot. The same hook then finds nothing under NoDll and one slot under
  // AnyDll.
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


// A module image of our own on one page that is code and import table at once, as in older
// system DLLs that keep their import table inside their code section: headers, one import
// of GetTickCount from kernel32.dll, and a function (a bare return) to run on that page.
class CodePageImage {
 public:
  explicit CodePageImage(DWORD protection) {
    // Writable at first, because the headers and tables are filled in below and two of the tested
    // protections would fault on those writes. Fresh pages are zeroed, which also supplies the
    // empty entries that end the descriptor list and both thunk tables.
    page_ = static_cast<BYTE*>(VirtualAlloc(nullptr, kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(page_);
    dos->e_magic = IMAGE_DOS_SIGNATURE;
    dos->e_lfanew = 0x40;
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(page_ + 0x40);
    nt->Signature = IMAGE_NT_SIGNATURE;
    nt->OptionalHeader.Magic = IMAGE_NT_OPTIONAL_HDR_MAGIC;
    nt->OptionalHeader.NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
    nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT] = {0x200, 2 * sizeof(IMAGE_IMPORT_DESCRIPTOR)};
    auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(page_ + 0x200);
    // Offsets from the start of the page. The table at 0x300 leads to the function's name and
    // stays as it is; the one at 0x340 holds the address that calls go through, so the name can
    // still be found after the slot has been changed.
    descriptor->OriginalFirstThunk = 0x300;
    descriptor->Name = 0x280;
    descriptor->FirstThunk = 0x340;
    std::memcpy(page_ + 0x280, "kernel32.dll", 13);
    reinterpret_cast<IMAGE_THUNK_DATA*>(page_ + 0x300)->u1.AddressOfData = 0x380;
    *Slot() = reinterpret_cast<void*>(&GetTickCount);
    std::memcpy(page_ + 0x382, "GetTickCount", 13);  // after the two bytes of the hint
    page_[kCode] = 0xC3;
    DWORD old = 0;
    VirtualProtect(page_, kPage, protection, &old);
    // The return instruction was written as data, so stale instruction bytes must be dropped
    // before a thread runs it.
    FlushInstructionCache(GetCurrentProcess(), page_, kPage);
  }
  ~CodePageImage() { VirtualFree(page_, 0, MEM_RELEASE); }

  HMODULE Module() const { return reinterpret_cast<HMODULE>(page_); }
  void** Slot() const { return reinterpret_cast<void**>(page_ + 0x340); }
  void (*Function() const)() { return reinterpret_cast<void (*)()>(page_ + kCode); }
  bool Holds(const void* address) const {
    return address >= page_ && address < page_ + kPage;
  }
  // Asks about the first byte only; the image is a single page, so the answer holds for the slot
  // and the code alike.
  DWORD Protection() const {
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(page_, &region, sizeof region);
    return region.Protect;
  }

 private:
  static constexpr std::size_t kPage = 4096;
  static constexpr std::size_t kCode = 0x800;
  BYTE* page_ = nullptr;
};

DWORD WINAPI OtherTickCount() { return 1717; }

TEST(ImportPatch, PutsBackTheExactProtectionOfTheSlotsPage) {
  for (const DWORD protection : {PAGE_READONLY, PAGE_READWRITE, PAGE_EXECUTE_READ, PAGE_EXECUTE_READWRITE}) {
    const CodePageImage image(protection);
    const ImportHook hook[] = {{"GetTickCount", nullptr, Replacement()}};
    std::vector<PatchedSlot> changes;
    EXPECT_EQ(PatchImports(image.Module(), hook, KernelOnly, changes), 1u) << protection;
    EXPECT_EQ(*image.Slot(), Replacement()) << protection;
    EXPECT_EQ(image.Protection(), protection);
  }
}

// Where a fault on the image's page is counted, and the faulting thread waits until the
// page runs code again and goes on.
std::atomic<const CodePageImage*> watched{nullptr};
std::atomic<int> executeFaults{0};

// A vectored handler sees the exceptions of every thread in the process, so whatever is not an
// access violation on the watched image is passed on. ExceptionInformation[1] is the address whose
// access failed.
LONG CALLBACK CountFaultOnWatchedPage(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD* record = exception->ExceptionRecord;
  const CodePageImage* image = watched.load();
  if (!image || record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2 ||
      !image->Holds(reinterpret_cast<const void*>(record->ExceptionInformation[1]))) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  ++executeFaults;
  while (!(image->Protection() & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE))) SwitchToThread();
  // Runs the faulting instruction again. That is why the loop above waits for an executable
  // protection first: going on sooner would fault again and count one lapse several times.
  return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(ImportPatch, ThreadsRunningCodeOnTheSlotsPageNeverFaultWhileItIsPatched) {
  // The 32-bit system may leave execution protection off unless asked.
  using DepPolicy = BOOL(WINAPI*)(DWORD);
  // Looked up at run time, so the program still starts where kernel32 has no such export. Without
  // execution protection a page that loses its execute right would still run, and the test would
  // pass without proving anything.
  if (const auto setPolicy = reinterpret_cast<DepPolicy>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetProcessDEPPolicy")))) {
    setPolicy(1 /* enable */);
  }
  const CodePageImage image(PAGE_EXECUTE_READ);
  // Set before the spinners start: with no watched image the handler would pass a fault on, and
  // the program would end instead of counting it.
  watched = &image;
  executeFaults = 0;
  void* const handler = AddVectoredExceptionHandler(1, &CountFaultOnWatchedPage);
  ASSERT_NE(handler, nullptr);

  std::atomic<bool> running{true};
  std::atomic<int> started{0};
  std::vector<std::thread> spinners;
  for (int i = 0; i < 2; ++i) {
    spinners.emplace_back([&] {
      // The main thread waits for both of these before it patches, so that the rounds run against
      // live threads.
      ++started;
      while (running.load(std::memory_order_relaxed)) image.Function()();
    });
  }
  while (started.load() < 2) SwitchToThread();

  const ImportHook first[] = {{"GetTickCount", nullptr, Replacement()}};
  const ImportHook second[] = {{"GetTickCount", nullptr, reinterpret_cast<void*>(&OtherTickCount)}};
  std::vector<PatchedSlot> changes;
  // The two replacements take turns because a slot that already holds the replacement is left
  // alone and counts 0; a single hook would write once in 500 rounds. The last round, 499, is odd
  // and leaves OtherTickCount in the slot.
  for (int round = 0; round < 500; ++round) {
    ASSERT_EQ(PatchImports(image.Module(), round % 2 ? second : first, KernelOnly, changes), 1u);
  }
  running = false;
  // Joined before the handler goes and before the image is freed at the end of the test, as the
  // threads execute on that page until then.
  for (std::thread& spinner : spinners) spinner.join();
  RemoveVectoredExceptionHandler(handler);
  watched = nullptr;

  EXPECT_EQ(executeFaults.load(), 0);
  EXPECT_EQ(*image.Slot(), reinterpret_cast<void*>(&OtherTickCount));
  EXPECT_EQ(image.Protection(), static_cast<DWORD>(PAGE_EXECUTE_READ));
}

}  // namespace
}  // namespace host
