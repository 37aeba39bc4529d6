#pragma once
#include <string>
#include <string_view>

namespace launcher {

// The folder the host file goes to, from what the system reports as its temporary folder:
// with a backslash at its end, or empty when there is none to use. A drive root ("C:\",
// "\\server\share\") is never used: nothing is written there.
std::wstring UsableTempFolder(std::wstring_view reported);

// The name the host file is written under before it is renamed into place, so that a
// failed write never leaves a broken host under the real name.
std::wstring PartialHostFileName(std::wstring_view finalName, unsigned long writerId);

}  // namespace launcher
