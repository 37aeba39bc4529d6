#pragma once
#include <windows.h>
#include <wininet.h>

#include <utility>

// One owner for every kind of Win32 resource: non-copyable, movable, releases once. A kind
// says how its resource is released and which values mean "none".
namespace win {

template <typename Kind>
class Owned {
 public:
  using Value = typename Kind::Value;

  Owned() = default;
  explicit Owned(Value value) : value_(value) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : value_(other.Release()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~Owned() { Reset(); }

  Value Get() const { return value_; }
  explicit operator bool() const { return Kind::Valid(value_); }
  // Gives the resource up without releasing it.
  Value Release() { return std::exchange(value_, Value{}); }
  void Reset(Value value = Value{}) {
    if (Kind::Valid(value_)) Kind::Free(value_);
    value_ = value;
  }

 private:
  Value value_{};
};

// Kernel objects: processes, threads, snapshots, files, mutexes. Both "no handle" values
// of the API count as none.
struct KernelKind {
  using Value = HANDLE;
  static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Free(HANDLE h) { CloseHandle(h); }
};
struct InternetKind {
  using Value = HINTERNET;
  static bool Valid(HINTERNET h) { return h != nullptr; }
  static void Free(HINTERNET h) { InternetCloseHandle(h); }
};
struct ModuleKind {
  using Value = HMODULE;
  static bool Valid(HMODULE h) { return h != nullptr; }
  static void Free(HMODULE h) { FreeLibrary(h); }
};
struct MenuKind {
  using Value = HMENU;
  static bool Valid(HMENU h) { return h != nullptr; }
  static void Free(HMENU h) { DestroyMenu(h); }
};
struct AcceleratorsKind {
  using Value = HACCEL;
  static bool Valid(HACCEL h) { return h != nullptr; }
  static void Free(HACCEL h) { DestroyAcceleratorTable(h); }
};
struct HookKind {
  using Value = HHOOK;
  static bool Valid(HHOOK h) { return h != nullptr; }
  static void Free(HHOOK h) { UnhookWindowsHookEx(h); }
};
struct WinEventHookKind {
  using Value = HWINEVENTHOOK;
  static bool Valid(HWINEVENTHOOK h) { return h != nullptr; }
  static void Free(HWINEVENTHOOK h) { UnhookWinEvent(h); }
};
// A window this code created and no one else destroys (a message-only window, say).
struct WindowKind {
  using Value = HWND;
  static bool Valid(HWND h) { return h != nullptr; }
  static void Free(HWND h) { DestroyWindow(h); }
};
// A window's device context, given back to that window.
struct WindowDcKind {
  struct Value {
    HWND window = nullptr;
    HDC dc = nullptr;
  };
  static bool Valid(const Value& v) { return v.dc != nullptr; }
  static void Free(const Value& v) { ReleaseDC(v.window, v.dc); }
};
// Movable global memory, until the clipboard takes it.
struct GlobalKind {
  using Value = HGLOBAL;
  static bool Valid(HGLOBAL h) { return h != nullptr; }
  static void Free(HGLOBAL h) { GlobalFree(h); }
};
template <typename Gdi>
struct GdiKind {
  using Value = Gdi;
  static bool Valid(Gdi h) { return h != nullptr; }
  static void Free(Gdi h) { DeleteObject(h); }
};

using Handle = Owned<KernelKind>;
using InternetHandle = Owned<InternetKind>;
using Module = Owned<ModuleKind>;
using Menu = Owned<MenuKind>;
using Accelerators = Owned<AcceleratorsKind>;
using Hook = Owned<HookKind>;
using WinEventHook = Owned<WinEventHookKind>;
using Window = Owned<WindowKind>;
using GlobalMemory = Owned<GlobalKind>;
using WindowDc = Owned<WindowDcKind>;
using Font = Owned<GdiKind<HFONT>>;
using Brush = Owned<GdiKind<HBRUSH>>;

}  // namespace win
