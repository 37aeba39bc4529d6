#pragma once
#include <string>

// What Windows shows of a program file: its version information and its icons.
namespace e2e {

// A string of the file's version information ("ProductVersion", "FileDescription", ...) in
// its first listed translation; empty when the file has none.
std::string VersionString(const std::wstring& file, const std::wstring& name);
int IconCount(const std::wstring& file);

}  // namespace e2e
