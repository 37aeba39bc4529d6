#pragma once

namespace host {

// A read-only question any process may send the host window: the stored payload of one
// command, byte by byte. wParam is the command's registration index, lParam the byte
// offset, or -1 for the payload's length. The answer is the byte value, the length, or -1
// past the end or for an unknown index. It touches no other process and changes nothing.
// The index after the nine commands' is the game speed command's.
inline constexpr const wchar_t* kHostPayloadQueryName = L"LancheHostPayloadQuery";

// Test builds only: has the host's view raise one of its browser control's events as the
// control would (no browser engine renders under the test machines). wParam is the kind.
inline constexpr const wchar_t* kHostViewEventName = L"LancheHostViewEvent";
enum class FakeViewEvent {
  PageNavigation = 0,    // the view's own page goes to another address: a download and a new document
  ScriptAddress = 1,     // a "javascript:" address, run in the page shown: nothing follows its navigation
  FrameNavigation = 2,   // a frame inside the page navigates to a document of its own
  UnannouncedReload = 3, // a download with no navigation before it: the page's script reloads
  FragmentJump = 4,      // a jump to a fragment of the page shown: no download, the same document
};
// The speed the host's clocks run at, in thousandths of the real one.
inline constexpr const wchar_t* kHostGameSpeedQueryName = L"LancheHostGameSpeedQuery";

// A module of the tests beside the host (clock_probe_late.dll), loaded into the host after
// start as a browser's player is: wParam kLoadProbe loads it (answer 1, or 0 when it cannot
// be loaded), kProbeTickCount answers its reading of GetTickCount.
inline constexpr const wchar_t* kHostProbeQueryName = L"LancheHostProbeQuery";
inline constexpr unsigned kLoadProbe = 1;
inline constexpr unsigned kProbeTickCount = 2;

}  // namespace host
