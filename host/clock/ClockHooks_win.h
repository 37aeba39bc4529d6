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
  MMRESULT(WINAPI* multimediaSystemTime)(LPMMTIME, UINT);
  BOOL(WINAPI* performanceCounter)(LARGE_INTEGER*);
  BOOL(WINAPI* unbiasedInterruptTime)(PULONGLONG);
  void(WINAPI* interruptTime)(PULONGLONG);
  void(WINAPI* interruptTimePrecise)(PULONGLONG);
  void(WINAPI* unbiasedInterruptTimePrecise)(PULONGLONG);
  LONG(WINAPI* messageTime)();
  void(WINAPI* sleep)(DWORD);
  DWORD(WINAPI* sleepEx)(DWORD, BOOL);
  DWORD(WINAPI* waitForSingleObject)(HANDLE, DWORD);
  DWORD(WINAPI* waitForSingleObjectEx)(HANDLE, DWORD, BOOL);
  DWORD(WINAPI* waitForMultipleObjects)(DWORD, const HANDLE*, BOOL, DWORD);
  DWORD(WINAPI* waitForMultipleObjectsEx)(DWORD, const HANDLE*, BOOL, DWORD, BOOL);
  DWORD(WINAPI* msgWaitForMultipleObjects)(DWORD, const HANDLE*, BOOL, DWORD, DWORD);
  DWORD(WINAPI* msgWaitForMultipleObjectsEx)(DWORD, const HANDLE*, DWORD, DWORD, DWORD);
  DWORD(WINAPI* signalObjectAndWait)(HANDLE, HANDLE, DWORD, BOOL);
  BOOL(WINAPI* sleepConditionVariableSRW)(PCONDITION_VARIABLE, PSRWLOCK, DWORD, ULONG);
  BOOL(WINAPI* sleepConditionVariableCS)(PCONDITION_VARIABLE, PCRITICAL_SECTION, DWORD);
  BOOL(WINAPI* waitOnAddress)(volatile void*, void*, SIZE_T, DWORD);
  BOOL(WINAPI* registerWaitForSingleObject)(PHANDLE, HANDLE, WAITORTIMERCALLBACK, PVOID, ULONG, ULONG);
  void(WINAPI* setThreadpoolWait)(PTP_WAIT, HANDLE, PFILETIME);
  BOOL(WINAPI* setThreadpoolWaitEx)(PTP_WAIT, HANDLE, PFILETIME, PVOID);
  // Timers, with what ends them: a periodic timer is kept until then, to follow a change.
  UINT_PTR(WINAPI* setTimer)(HWND, UINT_PTR, UINT, TIMERPROC);
  UINT_PTR(WINAPI* setCoalescableTimer)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);
  BOOL(WINAPI* killTimer)(HWND, UINT_PTR);
  BOOL(WINAPI* getMessageW)(LPMSG, HWND, UINT, UINT);
  BOOL(WINAPI* getMessageA)(LPMSG, HWND, UINT, UINT);
  BOOL(WINAPI* peekMessageW)(LPMSG, HWND, UINT, UINT, UINT);
  BOOL(WINAPI* peekMessageA)(LPMSG, HWND, UINT, UINT, UINT);
  MMRESULT(WINAPI* timeSetEvent)(UINT, UINT, LPTIMECALLBACK, DWORD_PTR, UINT);
  MMRESULT(WINAPI* timeKillEvent)(UINT);
  BOOL(WINAPI* setWaitableTimer)(HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID, BOOL);
  BOOL(WINAPI* setWaitableTimerEx)(HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID, PREASON_CONTEXT, ULONG);
  BOOL(WINAPI* cancelWaitableTimer)(HANDLE);
  BOOL(WINAPI* createTimerQueueTimer)(PHANDLE, HANDLE, WAITORTIMERCALLBACK, PVOID, DWORD, DWORD, ULONG);
  BOOL(WINAPI* changeTimerQueueTimer)(HANDLE, HANDLE, ULONG, ULONG);
  BOOL(WINAPI* deleteTimerQueueTimer)(HANDLE, HANDLE, HANDLE);
  BOOL(WINAPI* deleteTimerQueueEx)(HANDLE, HANDLE);
  BOOL(WINAPI* deleteTimerQueue)(HANDLE);
  void(WINAPI* setThreadpoolTimer)(PTP_TIMER, PFILETIME, DWORD, DWORD);
  BOOL(WINAPI* setThreadpoolTimerEx)(PTP_TIMER, PFILETIME, DWORD, DWORD);
  void(WINAPI* closeThreadpoolTimer)(PTP_TIMER);
  // The timer resolution asked for while the game runs faster than the real speed.
  MMRESULT(WINAPI* timeBeginPeriod)(UINT);
  MMRESULT(WINAPI* timeEndPeriod)(UINT);
  FARPROC(WINAPI* getProcAddress)(HMODULE, LPCSTR);
  // The loader's report of every module it maps, however it was asked to; without it (older
  // systems) the loading functions are taken over instead.
  LONG(NTAPI* registerDllNotification)(ULONG, void*, void*, void**);
  LONG(NTAPI* unregisterDllNotification)(void*);
  HMODULE(WINAPI* loadLibraryA)(LPCSTR);
  HMODULE(WINAPI* loadLibraryW)(LPCWSTR);
  HMODULE(WINAPI* loadLibraryExA)(LPCSTR, HANDLE, DWORD);
  HMODULE(WINAPI* loadLibraryExW)(LPCWSTR, HANDLE, DWORD);
};

// The system's own, looked up in the DLLs that implement them; a function this system
// lacks stays null and is not taken over.
RealClockFunctions SystemClockFunctions();

// Gives every module of this process the game's clocks: the tick counts, the multimedia
// time, the interrupt times, the message times and the performance counter run at the game
// speed, and the waits, sleeps and timers take the real time of their game time; the wall
// clock is left true. Modules loaded later are given them as the loader maps them, however
// the load was asked for (or, where the loader reports nothing, through the loading
// functions), and a module that looks a clock function up by name gets the game's one. The
// DLLs that implement these functions and the module holding this code keep the real ones.
// Starts at the real speed. False when already installed.
bool InstallClockHooks(const RealClockFunctions& real);
// Puts the import tables back (for tests; the host keeps its hooks until it ends).
void RemoveClockHooks();

// Loads a module as a load by any other module of this process would: it, and whatever it
// brings with it, runs on the game's clocks. A plain load when no hooks are installed.
HMODULE LoadModuleOnGameClocks(const wchar_t* path);

// False, and nothing changes, for a speed outside kSlowestSpeed..kFastestSpeed or before
// the hooks are installed. Every clock goes on from where it is, and every periodic timer
// made through the hooks is set again at its game period. Above the real speed the system
// timer runs at 1 ms resolution (the default ~15.6 ms steps would cap a fast timer).
bool SetGameSpeed(std::uint32_t speed);
// The current speed; the real one when no hooks are installed.
std::uint32_t CurrentGameSpeed();

}  // namespace host
