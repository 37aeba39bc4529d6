#pragma once
#include <string_view>

#include "catalogue/Runner.h"

namespace ui {
class Ui;
}

// The 人物锁定 group of panel B: sets, once per click, the locked flag of every record of the
// chosen role, which decides whether the role is held for the first or the second player.
namespace locks {

inline constexpr std::string_view kLockRoleLabel = "锁定的人物：";
inline constexpr std::string_view kRestoreRoleLabel = "还原的人物：";
inline constexpr std::string_view kLockCaption = "锁定";
inline constexpr std::string_view kRestoreCaption = "还原";

// 选择框1 "还原" clicked: the label and the button say what a click will do.
void RelabelCharacterLock(ui::Ui& ui);

// 按钮5: writes the flag (lock: 1 for 1P, 0 for 2P; restore: the other way round) at every
// record of the role in 组合框5 and reports with the seconds taken. No role chosen, no host
// or no record of the role: the failure and its reason, nothing written.
void CharacterLock(const catalogue::RunnerContext& context);
// The same with the role, the player and the restore given; a lock is noted as a change of
// the game with them, a restore takes that role's lock back.
void CharacterLock(const catalogue::RunnerContext& context, int role, bool secondPlayer, bool restore);
inline constexpr std::string_view kCharacterLockName = "人物锁定";
// The key of a role's lock among the game's changes.
common::CommandKey CharacterLockKey(int role);

}  // namespace locks
