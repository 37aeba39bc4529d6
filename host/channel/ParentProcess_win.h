#pragma once
#include <cstdint>

namespace host {

// The id of the process that started this one; 0 when it cannot be found.
std::uint32_t ParentProcessId();

}  // namespace host
