#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace online {

// A plain GET of a page address giving the body's bytes; FetchPage in the program, a
// stand-in in tests.
using PageFetcher = std::function<std::string(std::string_view url)>;

}  // namespace online
