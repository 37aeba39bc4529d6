#pragma once
#include <string>
#include <string_view>

// The blanks of this program's texts: the ASCII blank and the full-width blank (U+3000).
// Tabs, CR and LF are not blanks.

// Removes leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

// Removes every blank anywhere in the text.
std::string RemoveBlanks(std::string_view text);
