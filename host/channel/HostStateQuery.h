#pragma once

namespace host {

// A read-only question any process may send the host window: the stored payload of one
// command, byte by byte. wParam is the command's registration index, lParam the byte
// offset, or -1 for the payload's length. The answer is the byte value, the length, or -1
// past the end or for an unknown index. It touches no other process and changes nothing.
inline constexpr const wchar_t* kHostPayloadQueryName = L"LancheHostPayloadQuery";

}  // namespace host
