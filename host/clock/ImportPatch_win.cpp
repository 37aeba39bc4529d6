#include "host/clock/ImportPatch_win.h"

#include <cstring>

// Written from the documented PE/COFF layout: the import directory is an array of
// IMAGE_IMPORT_DESCRIPTOR ended by one of zeros; each names its DLL and points at two
// parallel arrays of IMAGE_THUNK_DATA, the lookup (name) table and the address table the
// loader fills. The delay-load directory holds IMAGE_DELAYLOAD_DESCRIPTOR entries with the
// same two tables, whose address slots first point at the module's own resolver.
namespace host {

namespace {

const BYTE* Base(HMODULE module) { return reinterpret_cast<const BYTE*>(module); }

const IMAGE_NT_HEADERS* Headers(HMODULE module) {
  if (!module) return nullptr;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew <= 0) return nullptr;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(Base(module) + dos->e_lfanew);
  // Only images of this process's own width: their thunks are pointers of our size.
  if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC) return nullptr;
  return nt;
}

const IMAGE_DATA_DIRECTORY* Directory(HMODULE module, DWORD which) {
  const IMAGE_NT_HEADERS* nt = Headers(module);
  if (!nt || nt->OptionalHeader.NumberOfRvaAndSizes <= which) return nullptr;
  const IMAGE_DATA_DIRECTORY* directory = &nt->OptionalHeader.DataDirectory[which];
  return directory->VirtualAddress != 0 && directory->Size != 0 ? directory : nullptr;
}

const ImportHook* ByName(std::span<const ImportHook> hooks, const char* name) {
  // Every module's every import passes here at each load: the first letter settles most.
  for (const ImportHook& hook : hooks)
    if (hook.name[0] == name[0] && std::strcmp(hook.name, name) == 0) return &hook;
  return nullptr;
}

const ImportHook* ByOriginal(std::span<const ImportHook> hooks, const void* value) {
  for (const ImportHook& hook : hooks)
    if (hook.original && hook.original == value) return &hook;
  return nullptr;
}

// The writable twin of a page protection, keeping its execute right and its modifiers
// (guard, no-cache, write-combine): a thread may be running code on the slot's page, as
// where a module keeps its import table inside its code section. 0 for a page that is
// already writable, and for one that cannot be made so.
DWORD WritableTwin(DWORD protection) {
  constexpr DWORD kModifiers = PAGE_GUARD | PAGE_NOCACHE | PAGE_WRITECOMBINE;
  const DWORD modifiers = protection & kModifiers;
  switch (protection & ~kModifiers) {
    case PAGE_READONLY:
      return PAGE_READWRITE | modifiers;
    case PAGE_EXECUTE:
    case PAGE_EXECUTE_READ:
      return PAGE_EXECUTE_READWRITE | modifiers;
    default:  // writable already, or no access at all
      return 0;
  }
}

bool IsWritable(DWORD protection) {
  const DWORD access = protection & 0xFF;
  return access == PAGE_READWRITE || access == PAGE_WRITECOPY || access == PAGE_EXECUTE_READWRITE ||
         access == PAGE_EXECUTE_WRITECOPY;
}

bool WriteSlot(void** slot, void* value) {
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(slot, &region, sizeof region) != sizeof region || region.State != MEM_COMMIT) return false;
  const DWORD writable = WritableTwin(region.Protect);
  DWORD previous = 0;
  if (writable == 0) {
    if (!IsWritable(region.Protect)) return false;
  } else if (!VirtualProtect(slot, sizeof *slot, writable, &previous)) {
    return false;
  }
  // One aligned pointer store: a thread calling through the slot meanwhile sees either value.
  InterlockedExchangePointer(slot, value);
  if (writable != 0) {
    DWORD ignored = 0;
    VirtualProtect(slot, sizeof *slot, previous, &ignored);
  }
  return true;
}

// One DLL's tables: `names` may be null (no lookup table), `slots` ends with a zero.
std::size_t PatchTable(HMODULE module, const IMAGE_THUNK_DATA* names, IMAGE_THUNK_DATA* slots,
                       std::span<const ImportHook> hooks, std::vector<PatchedSlot>& changes) {
  std::size_t count = 0;
  for (std::size_t i = 0; slots[i].u1.Function != 0; ++i) {
    void** slot = reinterpret_cast<void**>(&slots[i].u1.Function);
    void* current = *slot;
    const ImportHook* hook = nullptr;
    if (names && names[i].u1.AddressOfData != 0 && !IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal)) {
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(
          Base(module) + static_cast<DWORD>(names[i].u1.AddressOfData));
      hook = ByName(hooks, reinterpret_cast<const char*>(byName->Name));
    }
    if (!hook) hook = ByOriginal(hooks, current);
    if (!hook || current == hook->replacement) continue;
    if (WriteSlot(slot, hook->replacement)) {
      changes.push_back({slot, current, hook->replacement});
      ++count;
    }
  }
  return count;
}

}  // namespace

std::size_t PatchImports(HMODULE module, std::span<const ImportHook> hooks, ImportSourceFilter fromDll,
                         std::vector<PatchedSlot>& changes) {
  std::size_t count = 0;
  if (const IMAGE_DATA_DIRECTORY* imports = Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT)) {
    auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(Base(module) + imports->VirtualAddress);
    for (; descriptor->Name != 0 && descriptor->FirstThunk != 0; ++descriptor) {
      if (!fromDll(reinterpret_cast<const char*>(Base(module) + descriptor->Name))) continue;
      const auto* names = descriptor->OriginalFirstThunk == 0
                              ? nullptr
                              : reinterpret_cast<const IMAGE_THUNK_DATA*>(Base(module) + descriptor->OriginalFirstThunk);
      auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(const_cast<BYTE*>(Base(module)) + descriptor->FirstThunk);
      count += PatchTable(module, names, slots, hooks, changes);
    }
  }
  if (const IMAGE_DATA_DIRECTORY* delayed = Directory(module, IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT)) {
    auto* descriptor = reinterpret_cast<const IMAGE_DELAYLOAD_DESCRIPTOR*>(Base(module) + delayed->VirtualAddress);
    // Descriptors that hold addresses instead of offsets come only from very old linkers.
    for (; descriptor->DllNameRVA != 0 && descriptor->Attributes.RvaBased; ++descriptor) {
      if (descriptor->ImportAddressTableRVA == 0 || descriptor->ImportNameTableRVA == 0) continue;
      if (!fromDll(reinterpret_cast<const char*>(Base(module) + descriptor->DllNameRVA))) continue;
      const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(Base(module) + descriptor->ImportNameTableRVA);
      auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(const_cast<BYTE*>(Base(module)) + descriptor->ImportAddressTableRVA);
      count += PatchTable(module, names, slots, hooks, changes);
    }
  }
  return count;
}

void RestoreImports(std::span<const PatchedSlot> changes) {
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(change->slot, &region, sizeof region) != sizeof region || region.State != MEM_COMMIT ||
        region.Type != MEM_IMAGE) {
      continue;
    }
    if (*change->slot == change->replacement) WriteSlot(change->slot, change->previous);
  }
}

std::string_view ExportedModuleName(HMODULE module) {
  const IMAGE_DATA_DIRECTORY* exports = Directory(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
  if (!exports) return {};
  const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(Base(module) + exports->VirtualAddress);
  if (directory->Name == 0) return {};
  return reinterpret_cast<const char*>(Base(module) + directory->Name);
}

}  // namespace host
