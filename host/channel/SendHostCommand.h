#pragma once
#include <windows.h>

#include <string_view>

#include "engine/ByteString.h"

// Sends the command `name` (UTF-8) with `payload` to a host window and waits until the
// host's window procedure has returned. True when the host recognised the command. False,
// without sending, when the window is gone or this process's id is too long for wParam.
bool SendHostCommand(HWND window, std::string_view name, const ByteString& payload);
