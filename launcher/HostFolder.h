#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace launcher {

// The folder the host file goes to, from what the system reports as its temporary folder:
// with a backslash at its end, or empty when there is none to use. A drive root ("C:\",
// "\\server\share\") is never used: nothing is written there.
std::wstring UsableTempFolder(std::wstring_view reported);

// The name of one run's own folder for the host file, from 64 random bits: nobody can
// prepare a file or a link under it before the run creates it.
std::wstring RunFolderName(std::uint64_t random);
// Whether a name is one RunFolderName gives ("lanche-" and 16 small hex digits).
bool IsRunFolderName(std::wstring_view name);

}  // namespace launcher
