#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "scanner/ScanAddress.h"

// The scanner's results: addresses in the order found, at the helper's pointer width, in
// fixed blocks, so a store never holds more than one partly used block beyond its addresses
// and growing it never copies what it holds.
namespace scanner {

class ResultStore {
 public:
  static constexpr std::size_t kBlockAddresses = std::size_t{1} << 16;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  StoredAddress operator[](std::size_t index) const {
    return blocks_[index / kBlockAddresses][index % kBlockAddresses];
  }
  void push_back(StoredAddress address);
  // Drops the addresses from `count` on (a region whose read failed gives back its hits).
  void truncate(std::size_t count);
  // Bytes held, blocks included.
  std::size_t BytesHeld() const { return blocks_.size() * kBlockAddresses * sizeof(StoredAddress); }

 private:
  std::vector<std::unique_ptr<StoredAddress[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace scanner
