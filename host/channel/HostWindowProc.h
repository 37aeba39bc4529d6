#pragma once
#include <windows.h>

#include <cstdint>
#include <string_view>

#include "engine/ByteString.h"
#include "host/channel/HostCommandRegistry.h"

namespace host {

// The host's side of the command channel. One registry per process, used from the window
// thread only.

// Adds a command (UTF-8 name) with its handler; see HostCommandRegistry::Register.
bool RegisterHostCommand(std::string_view name, HostCommandHandler handler);

// A copy of the last payload received for the command; empty when none.
engine::ByteString HostCommandPayload(std::string_view name);

// Replaces the window's procedure with HostWindowProc, keeping the previous one, which
// every message is passed on to. Commands are accepted only from the process that started
// this one.
bool InstallHostWindowProc(HWND window);

// The helper this host takes commands from (and tells its notices to): the process that
// started it, while it runs; 0 when there is none.
std::uint32_t HostParentId();

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace host
