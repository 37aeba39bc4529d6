#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

namespace host {

// The real functions behind the game's clocks. The hooks call these, never the import
// tables, so that their own calls are not scaled a second time.
struct RealClockFunctions {
  DWORD(WINAPI* tickCount)();  // only to know its import slots by address: the game's is tickCount64's
  ULONGLONG(WINAPI* tickCount64)();
  DWORD(WINAPI* multimediaTime)();
  BOOL(WINAPI* performanceCounter)(LARGE_INTEGER*);
  void(WINAPI* sleep)(DWORD);
  DWORD(WINAPI* sleepEx)(DWORD, BOOL);
  DWORD(WINAPI* waitForSingleObject)(HANDLE, DWORD);
  DWORD(WINAPI* waitForSingleObjectEx)(HANDLE, DWORD, BOOL);
  DWORD(WINAPI* waitForMultipleObjects)(DWORD, const HANDLE*, BOOL, DWORD);
  DWORD(WINAPI* waitForMultipleObjectsEx)(DWORD, const HANDLE*, BOOL, DWORD, BOOL);
  DWORD(WINAPI* msgWaitForMultipleObjects)(DWORD, const HANDLE*, BOOL, DWORD, DWORD);
  DWORD(WINAPI* msgWaitForMultipleObjectsEx)(DWORD, const HANDLE*, DWORD, DWORD, DWORD);
  DWORD(WINAPI* signalObjectAndWait)(HANDLE, HANDLE, DWORD, BOOL);
  UINT_PTR(WINAPI* setTimer)(HWND, UINT_PTR, UINT, TIMERPROC);
  MMRESULT(WINAPI* timeSetEvent)(UINT, UINT, LPTIMECALLBACK, DWORD_PTR, UINT);
  BOOL(WINAPI* setWaitableTimer)(HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID, BOOL);
  BOOL(WINAPI* setWaitableTimerEx)(HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID, PREASON_CONTEXT, ULONG);
  BOOL(WINAPI* createTimerQueueTimer)(PHANDLE, HANDLE, WAITORTIMERCALLBACK, PVOID, DWORD, DWORD, ULONG);
  FARPROC(WINAPI* getProcAddress)(HMODULE, LPCSTR);
  HMODULE(WINAPI* loadLibraryA)(LPCSTR);
  HMODULE(WINAPI* loadLibraryW)(LPCWSTR);
  HMODULE(WINAPI* loadLibraryExA)(LPCSTR, HANDLE, DWORD);
  HMODULE(WINAPI* loadLibraryExW)(LPCWSTR, HANDLE, DWORD);
};

// The system's own, looked up in the DLLs that implement them; a function this system
// lacks stays null and is not taken over.
RealClockFunctions SystemClockFunctions();

// Gives every module of this process the game's clocks: the tick counts, the multimedia
// time and the performance counter run at the game speed, and the waits, sleeps and timers
// take the real time of their game time; the wall clock is left true. Modules loaded later
// are given them as they load (through the loading functions), and a module that looks a
// clock function up by name gets the game's one. The DLLs that implement these functions
// and the module holding this code keep the real ones. Starts at the real speed. False
// when already installed.
bool InstallClockHooks(const RealClockFunctions& real);
// Puts the import tables back (for tests; the host keeps its hooks until it ends).
void RemoveClockHooks();

// Loads a module as a load by any other module of this process would: it, and whatever it
// brings with it, runs on the game's clocks. A plain load when no hooks are installed.
HMODULE LoadModuleOnGameClocks(const wchar_t* path);

// False, and nothing changes, for a speed outside kSlowestSpeed..kFastestSpeed or before
// the hooks are installed. Every clock goes on from where it is.
bool SetGameSpeed(std::uint32_t speed);
// The current speed; the real one when no hooks are installed.
std::uint32_t CurrentGameSpeed();

}  // namespace host
