#pragma once

namespace host {

// A read-only question any process may send the host window: the stored payload of one
// command, byte by byte. wParam is the command's registration index, lParam the byte
// offset, or -1 for the payload's length. The answer is the byte value, the length, or -1
// past the end or for an unknown index. It touches no other process and changes nothing.
inline constexpr const wchar_t* kHostPayloadQueryName = L"LancheHostPayloadQuery";

// Test builds only: has the host's view raise one of its browser control's events as the
// control would (no browser engine renders under the test machines). wParam is the kind.
inline constexpr const wchar_t* kHostViewEventName = L"LancheHostViewEvent";
enum class FakeViewEvent {
  PageNavigation = 0,    // the view's own page goes to another address
  ScriptAddress = 1,     // a "javascript:" address, run in the page shown
  FrameNavigation = 2,   // a frame inside the page navigates
  UnannouncedReload = 3, // a download with no navigation before it: the page's script reloads
};

}  // namespace host
