#pragma once
#include <string_view>

// The names of the game host's commands: what the helper sends and the host registers.
namespace host {

inline constexpr std::string_view kRemoveBorderCommand = "去掉边框";
inline constexpr std::string_view kAddBorderCommand = "加上边框";
inline constexpr std::string_view kClearWhiteScreenCommand = "清除白屏";
inline constexpr std::string_view kTrimMemoryCommand = "内存优化";
inline constexpr std::string_view kSoundOnCommand = "开启声音";
inline constexpr std::string_view kSoundOffCommand = "关闭声音";
inline constexpr std::string_view kShowHostCommand = "可视真";
inline constexpr std::string_view kJumpCommand = "跳转";
inline constexpr std::string_view kRefreshGameCommand = "刷新游戏";

// The host's nine commands, registered in this order: a command's index is the message
// parameter the host answers it with.
inline constexpr std::string_view kHostCommandNames[] = {
    kRemoveBorderCommand, kAddBorderCommand, kClearWhiteScreenCommand, kTrimMemoryCommand, kSoundOnCommand,
    kSoundOffCommand,     kShowHostCommand,  kJumpCommand,             kRefreshGameCommand,
};

// Beyond those, registered after them: the game's speed, the payload its factor as text
// (host/channel/GameSpeedText.h).
inline constexpr std::string_view kGameSpeedCommand = "游戏速度";

}  // namespace host
