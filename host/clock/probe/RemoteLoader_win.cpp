// A program that loads a module into another process the way another program would: it
// writes the module's path there and starts a thread there at LoadLibraryW.
// remote_loader <process id> <address of LoadLibraryW there, hex> <path>; exit code 0 when
// the thread loaded it.
#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const auto id = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
  const auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(static_cast<ULONG_PTR>(std::wcstoull(argv[2], nullptr, 16)));
  const std::wstring path = argv[3];
  HANDLE process = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_VM_OPERATION | PROCESS_VM_WRITE |
                                   PROCESS_QUERY_INFORMATION | PROCESS_VM_READ,
                               FALSE, id);
  if (!process) return 3;
  const SIZE_T size = (path.size() + 1) * sizeof(wchar_t);
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote || !WriteProcessMemory(process, remote, path.c_str(), size, nullptr)) return 4;
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, remote, 0, nullptr);
  if (!thread) return 5;
  DWORD loaded = 0;
  if (WaitForSingleObject(thread, 60'000) != WAIT_OBJECT_0 || !GetExitCodeThread(thread, &loaded)) return 6;
  CloseHandle(thread);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return loaded != 0 ? 0 : 7;
}
