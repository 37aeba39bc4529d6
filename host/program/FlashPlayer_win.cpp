#include "host/program/FlashPlayer_win.h"

#include "host/channel/HostFlashPlayer.h"

namespace host {

namespace {

// The class id of the Shockwave Flash ActiveX control.
constexpr wchar_t kFlashServerKey[] = L"CLSID\\{D27CDB6E-AE6D-11cf-96B8-444553540000}\\InprocServer32";

LRESULT answer = 0;

}  // namespace

bool FlashPlayerRegistered() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kFlashServerKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  wchar_t server[MAX_PATH] = {};
  DWORD size = sizeof server - sizeof(wchar_t);
  DWORD type = 0;
  const LSTATUS read = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(server), &size);
  RegCloseKey(key);
  // A class without a server file is no control that can be made.
  return read == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && server[0] != L'\0';
}

void NoteFlashPlayer() { answer = FlashPlayerRegistered() ? kFlashPlayerPresent : kFlashPlayerMissing; }

LRESULT FlashPlayerAnswer() { return answer; }

}  // namespace host
