#pragma once
#include <cstdint>
#include <string_view>

#include "catalogue/Runner.h"

// A modification that cannot reach the game host must not report success: these tell the
// two apart before anything is written or added to the restore list.
namespace locks {

inline constexpr std::string_view kTargetMissingText = "修改失败[未找到游戏进程，请重新开启辅助或使用句柄重拾]";

// True when the host with that id can be opened now (no id is no host).
bool TargetOpens(TargetMemory& memory, std::uint32_t targetId);

// The failure text in the status box, shown in the failure colour for a moment the way a
// failed restore is, with the window messages still handled meanwhile.
void ShowTargetMissing(const RunnerContext& context);

}  // namespace locks
