#pragma once
#include <cstdint>
#include <string_view>

namespace host {

// The value of a text read as a number: an optional sign and the leading decimal digits;
// anything else counts as 0. Values beyond the 64-bit range saturate instead of wrapping,
// so no text can alias a small number.
std::int64_t LeadingInteger(std::string_view text);

}  // namespace host
