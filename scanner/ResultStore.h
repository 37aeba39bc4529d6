#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ByteString.h"
#include "scanner/ScanAddress.h"

// The scanner's results: addresses in the order found, at the helper's pointer width, in
// fixed blocks, so a store never holds more than one partly used block beyond its addresses
// and growing it never copies what it holds. A store of a number search also keeps each
// address's value as last seen, for the next compare: one value per address in blocks of
// the same shape, or one value for all when an exact search found them.
namespace scanner {

class ResultStore {
 public:
  static constexpr std::size_t kBlockAddresses = std::size_t{1} << 16;

  ResultStore() = default;
  // A store that keeps a value of `valueBytes` bytes with each address.
  explicit ResultStore(std::size_t valueBytes) : valueBytes_(valueBytes) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  StoredAddress operator[](std::size_t index) const {
    return blocks_[index / kBlockAddresses][index % kBlockAddresses];
  }
  void push_back(StoredAddress address);
  // With its value, in a store made for values.
  void push_back(StoredAddress address, const std::uint8_t* value);
  // Drops the addresses from `count` on (a region whose read failed gives back its hits).
  void truncate(std::size_t count);
  // Bytes held, blocks included.
  std::size_t BytesHeld() const;

  // Every address held the same value when found.
  void SetCommonValue(engine::ByteString value);
  // The value kept with the address at `index`; nullptr when the store keeps none.
  const std::uint8_t* Value(std::size_t index) const;
  // Width of the values kept (0: none).
  std::size_t ValueBytes() const { return common_.empty() ? valueBytes_ : common_.size(); }
  // An empty store that keeps values the way this one does.
  std::unique_ptr<ResultStore> EmptyLikeThis() const;

 private:
  std::vector<std::unique_ptr<StoredAddress[]>> blocks_;
  std::vector<std::unique_ptr<std::uint8_t[]>> valueBlocks_;
  std::size_t valueBytes_ = 0;
  engine::ByteString common_;
  std::size_t size_ = 0;
};

}  // namespace scanner
