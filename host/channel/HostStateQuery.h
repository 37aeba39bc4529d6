#pragma once

namespace host {

// A read-only question any process may send the host window: the stored payload of one
// command, byte by byte. wParam is the command's registration index, lParam the byte
// offset, or -1 for the payload's length. The answer is the byte value, the length, or -1
// past the end or for an unknown index. It touches no other process and changes nothing.
// The index after the nine commands' is the game speed command's.
inline constexpr const wchar_t* kHostPayloadQueryName = L"LancheHostPayloadQuery";

// The speed the host's clocks run at, in thousandths of the real one.
inline constexpr const wchar_t* kHostGameSpeedQueryName = L"LancheHostGameSpeedQuery";

}  // namespace host
