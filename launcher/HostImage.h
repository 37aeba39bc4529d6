#pragma once
#include <cstddef>
#include <string_view>

namespace launcher {

// The host program carried inside this executable, byte for byte; empty when it is missing.
std::string_view CarriedHostImage();

}  // namespace launcher
