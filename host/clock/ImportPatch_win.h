#pragma once
#include <windows.h>

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace host {

// One imported function to take over: the slots that import `name`, or that hold `original`
// (a table without names, or one the loader has bound), are pointed at `replacement`.
struct ImportHook {
  const char* name;
  const void* original;  // may be null
  void* replacement;
};

// A slot of an import address table and what it held before it was patched.
struct PatchedSlot {
  void** slot;
  void* previous;
  void* replacement;
};

// Whether the functions imported from the DLL of this name (as the import table spells it)
// are taken over.
using ImportSourceFilter = bool (*)(std::string_view dllName);

// Points the slots of `module`'s import address tables, the plain ones and the delay-load
// ones, that import a hooked function from a DLL `fromDll` accepts at the hook's
// replacement. A slot already pointing there stays as it is. Each change is appended to
// `changes`; returns how many there were.
std::size_t PatchImports(HMODULE module, std::span<const ImportHook> hooks, ImportSourceFilter fromDll,
                         std::vector<PatchedSlot>& changes);

// Writes the previous values back, the last change first. A slot that no longer holds its
// replacement (its module was unloaded, or someone patched it since) is left alone.
void RestoreImports(std::span<const PatchedSlot> changes);

// The name a module gives itself in its export directory ("KERNEL32.dll"); empty when it
// exports nothing (a program).
std::string_view ExportedModuleName(HMODULE module);

}  // namespace host
