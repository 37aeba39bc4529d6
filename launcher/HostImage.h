#pragma once
#include <string>

namespace launcher {

// Writes the host program carried inside this executable to `path`, byte for byte,
// replacing any file there. False when the image is missing or the file cannot be written
// whole (for instance while the old host still runs from it).
bool WriteHostImage(const std::wstring& path);

}  // namespace launcher
