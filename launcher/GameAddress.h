#pragma once
#include <string>
#include <string_view>

namespace launcher {

// The swf address on the game's page: the text after the first `px;" src="` up to the next
// double quote; empty when either is missing. Bytes as the page has them.
std::string GameSwfAddress(std::string_view page);

}  // namespace launcher
