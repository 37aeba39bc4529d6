#pragma once
#include <string>
#include <string_view>

namespace online {

// Turning fetched page bytes into this program's text (UTF-8).

// A page sent as UTF-8: the same bytes when they are well-formed UTF-8 (a leading byte
// order mark dropped), else the empty text, so a damaged page reads like no page at all.
std::string Utf8PageText(std::string_view bytes);

// A page sent as GBK, or as UTF-8 by a newer service: well-formed UTF-8 is taken as it
// stands, anything else is read as GBK. GBK text with Chinese characters is practically
// never well-formed UTF-8.
std::string GbkOrUtf8PageText(std::string_view bytes);

// Whether bytes are well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsWellFormedUtf8(std::string_view bytes);

}  // namespace online
