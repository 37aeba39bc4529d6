#include "online/FetchPage.h"

namespace online {

// The native build has no page requests: every request counts as one that could not be set
// up, which callers already treat as "no network".
std::string FetchPage(std::string_view) { return {}; }
std::string FetchPage(std::string_view, FetchExchange&) { return {}; }

}  // namespace online
