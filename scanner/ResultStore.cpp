#include "scanner/ResultStore.h"

namespace scanner {

void ResultStore::push_back(StoredAddress address) {
  if (size_ == blocks_.size() * kBlockAddresses)
    blocks_.push_back(std::make_unique_for_overwrite<StoredAddress[]>(kBlockAddresses));
  blocks_[size_ / kBlockAddresses][size_ % kBlockAddresses] = address;
  ++size_;
}

void ResultStore::truncate(std::size_t count) {
  if (count >= size_) return;
  size_ = count;
  blocks_.resize((size_ + kBlockAddresses - 1) / kBlockAddresses);
}

}  // namespace scanner
