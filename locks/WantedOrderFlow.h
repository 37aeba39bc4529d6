#pragma once
#include <string_view>

#include "catalogue/PatchEntry.h"
#include "catalogue/Runner.h"
#include "locks/WantedOrderLock.h"

namespace locks {

inline constexpr std::string_view kWantedOrderCommand = "综合修改 > 逆天 > 无限通缉令修改";

// "无限通缉令修改": the entry's question; on its go-on answer the running text, the lock started
// on the host, the entry's restore item (its restore stops the lock) and the done text with
// the seconds. Without a host, or with no wanted-order record found: the failure text, no
// lock and no restore item.
void RunWantedOrderFlow(const catalogue::RunnerContext& context, WantedOrderLock& lock, const catalogue::PatchEntry& entry);

}  // namespace locks
