#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The header a command carries: where the sender's reply byte is, how long its payload is
// and where the payload starts, all in the sender's address space. As text:
// reply address "$" payload length "&" payload address, no terminating zero, addresses as
// signed decimals of the sender's pointer width.
struct HostCommandHeader {
  std::intptr_t replyAddress = 0;
  std::size_t payloadLength = 0;
  std::intptr_t payloadAddress = 0;
  bool operator==(const HostCommandHeader&) const = default;
};

// The longest header a sender of either width can write: three 20-character numbers and
// the two separators fit. A receiver reads no more than this from a sender.
inline constexpr std::size_t kMaxHostHeaderBytes = 64;

// The largest payload a receiver copies out of a sender. Addresses and command names are
// far shorter; the bound keeps a forged length from making the host allocate without limit.
inline constexpr std::size_t kMaxHostPayloadBytes = 1u << 20;

std::string ComposeHostCommandHeader(const HostCommandHeader& header);

// Reads a header exactly as ComposeHostCommandHeader writes it (the text up to its first zero
// byte). Anything else — other characters, missing parts, a number out of range, a payload
// length above kMaxHostPayloadBytes — gives nullopt: memory named by a malformed header is
// never touched.
std::optional<HostCommandHeader> ParseHostCommandHeader(std::string_view text);

}  // namespace host
