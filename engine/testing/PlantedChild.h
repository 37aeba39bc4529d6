#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ByteString.h"
#include "engine/TargetMemory.h"
#include "engine/testing/ChildProcess.h"

namespace engine {

// The bytes as lower-case hex, two digits each, the way the planting child reads and peeks.
std::string Hex(const ByteString& bytes);

// A real process holding byte patterns for the tests to find and change from outside: the
// program built from catalogue/fixtures/RecordTargetChild.cpp under `program`, pattern i
// planted at Offset(i) of its one private block.
class PlantedChild {
 public:
  PlantedChild(const std::string& program, const std::vector<ByteString>& patterns);

  // Started and its block known.
  bool Ready() const { return block_ != 0; }
  std::uint32_t Id() const { return process_.Id(); }
  TargetAddress block() const { return block_; }
  std::size_t blockSize() const { return blockSize_; }
  static TargetAddress Offset(std::size_t pattern) { return 4096 * (pattern + 1); }
  // The hex of `count` bytes at `address`, as the child reads its own memory.
  std::string PeekHex(TargetAddress address, std::size_t count);

 private:
  ChildProcess process_;
  TargetAddress block_ = 0;
  std::size_t blockSize_ = 0;
};

}  // namespace engine
