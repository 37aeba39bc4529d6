#include <windows.h>

// Entry point of the helper.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  MessageBoxW(nullptr, L"岚澈造梦西游辅助", L"信息：", MB_TASKMODAL);
  return 0;
}
