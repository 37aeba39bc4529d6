#pragma once
#include <cstdint>

namespace engine {

// Values of the region record fields as the Windows memory manager reports them. Our own
// names, so this header never clashes with the platform's macros.
namespace Protect {
inline constexpr std::uint32_t None = 0x00;  // reserved regions report no protection
inline constexpr std::uint32_t NoAccess = 0x01;
inline constexpr std::uint32_t ReadOnly = 0x02;
inline constexpr std::uint32_t ReadWrite = 0x04;
inline constexpr std::uint32_t WriteCopy = 0x08;
inline constexpr std::uint32_t Execute = 0x10;
inline constexpr std::uint32_t ExecuteRead = 0x20;
inline constexpr std::uint32_t ExecuteReadWrite = 0x40;
inline constexpr std::uint32_t ExecuteWriteCopy = 0x80;
inline constexpr std::uint32_t Guard = 0x100;
inline constexpr std::uint32_t NoCache = 0x200;
}  // namespace Protect

namespace RegionState {
inline constexpr std::uint32_t Commit = 0x1000;
inline constexpr std::uint32_t Reserve = 0x2000;
inline constexpr std::uint32_t Free = 0x10000;
}  // namespace RegionState

namespace RegionType {
inline constexpr std::uint32_t None = 0;  // free regions
inline constexpr std::uint32_t Private = 0x20000;
inline constexpr std::uint32_t Mapped = 0x40000;
inline constexpr std::uint32_t Image = 0x1000000;
}  // namespace RegionType

// Every open asks for all access rights, inheritance off.
inline constexpr std::uint32_t kProcessAllAccess = 0x1F0FFF;

}  // namespace engine
