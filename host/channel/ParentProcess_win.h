#pragma once
#include <cstdint>

// The id of the process that started this one; 0 when it cannot be found.
std::uint32_t ParentProcessId();
