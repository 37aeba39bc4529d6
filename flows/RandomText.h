#pragma once
#include <cstddef>
#include <string>

namespace flows {

// A text of digits and ASCII letters: each character first draws its class (digit,
// upper-case, lower-case) with equal odds, then a character of that class.
std::string RandomCodeText(std::size_t length);

}  // namespace flows
