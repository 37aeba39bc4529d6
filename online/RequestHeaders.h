#pragma once
#include <string>
#include <string_view>

namespace online {

// The agent sent when the caller's headers name none.
inline constexpr std::string_view kDefaultUserAgent =
    "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; KT3MV; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022)";

// The caller's own User-Agent line (any case) when it has a value, else the default agent.
// The line itself stays in the headers.
std::string UserAgentFor(std::string_view extraHeaders);

// The full header text to send: the caller's lines in their order, then whichever of
// Referer (the page address), Accept, Accept-Language and Content-Type the caller did not
// give, then a Cookie line when cookies is not empty. Names compare ignoring case; empty
// lines are dropped, so the text never ends the header block early.
std::string CompleteRequestHeaders(std::string_view extraHeaders, std::string_view url, std::string_view cookies);

}  // namespace online
