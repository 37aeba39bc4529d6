#pragma once
#include <string_view>

#include "catalogue/Runner.h"

namespace flows {

inline constexpr std::string_view kNoTargetText = "修改失败[未找到游戏进程，请重新开启辅助或使用句柄重拾]";

// Whether the game host can be opened now. A flow that cannot reach it reports so instead
// of its done text, and adds no restore item.
bool TargetOpens(const RunnerContext& context);

// The failure text in the failure colour, held for the restore path's flash time.
void ShowNoTarget(const RunnerContext& context);

// Both: true when the flow may go on.
bool CheckTarget(const RunnerContext& context);

}  // namespace flows
