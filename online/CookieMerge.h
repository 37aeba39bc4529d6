#pragma once
#include <string>

namespace online {

// Merges cookies a response set (fresh) into the ones a request sent (old), both
// "name=value; name=value" texts: blanks are removed from both, every old cookie whose name
// the response did not set is kept after the fresh ones, cookies set to "deleted" are
// dropped, and repeated items are kept once. old receives the merged text.
void MergeCookies(std::string& old, std::string& fresh);

}  // namespace online
