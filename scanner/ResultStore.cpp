/*
 * Appends addresses to fixed blocks and finds entry i at block i / kBlockAddresses, slot i %
 * kBlockAddresses. Value blocks are added and dropped together with address blocks, so the same
 * arithmetic locates both. Blocks stay where they were allocated, so growth leaves pointers from
 * Value intact.
 */
#include "scanner/ResultStore.h"

#include <cstring>

namespace scanner {

void ResultStore::push_back(StoredAddress address) {
  // Also true for an empty store (0 == 0), so the first address allocates the first block.
  if (size_ == blocks_.size() * kBlockAddresses) {
    blocks_.push_back(std::make_unique_for_overwrite<StoredAddress[]>(kBlockAddresses));
    if (valueBytes_ > 0) valueBlocks_.push_back(std::make_unique<std::uint8_t[]>(kBlockAddresses * valueBytes_));
  }
  blocks_[size_ / kBlockAddresses][size_ % kBlockAddresses] = address;
  ++size_;
}

void ResultStore::push_back(StoredAddress address, const std::uint8_t* value) {
  push_back(address);
  if (valueBytes_ > 0) {
    const std::size_t at = size_ - 1;
    std::memcpy(valueBlocks_[at / kBlockAddresses].get() + (at % kBlockAddresses) * valueBytes_, value, valueBytes_);
  }
}

void ResultStore::truncate(std::size_t count) {
  if (count >= size_) return;
  size_ = count;
  // Rounds up to keep a partly used block: 65537 addresses keep two blocks, 65536 keep one.
  blocks_.resize((size_ + kBlockAddresses - 1) / kBlockAddresses);
  if (valueBytes_ > 0) valueBlocks_.resize(blocks_.size());
}

std::size_t ResultStore::BytesHeld() const {
  return blocks_.size() * kBlockAddresses * (sizeof(StoredAddress) + valueBytes_) + common_.size();
}

void ResultStore::SetCommonValue(engine::ByteString value) { common_ = std::move(value); }

const std::uint8_t* ResultStore::Value(std::size_t index) const {
  // A common value takes precedence over the per-address blocks, whatever the index.
  if (!common_.empty()) return common_.data();
  if (valueBytes_ == 0) return nullptr;
  return valueBlocks_[index / kBlockAddresses].get() + (index % kBlockAddresses) * valueBytes_;
}

std::unique_ptr<ResultStore> ResultStore::EmptyLikeThis() const {
  auto out = std::make_unique<ResultStore>(valueBytes_);
  out->common_ = common_;
  return out;
}

}  // namespace scanner
