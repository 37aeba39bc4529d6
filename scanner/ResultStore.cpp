/*
 * Appends addresses, with optional values, in blocks of 65536 and reads them back by index. Blocks
 * below memoryBlocks_ stay in blocks_; later ones are filled in tail_, which is written to the
 * file only when the address after it arrives. Readers choose among blocks_, tail_ and the file by
 * block number, and single reads keep one file block in cache_. cacheMutex_ guards that cache
 * among readers only, so appending or truncating must not run beside them.
 */
#include "scanner/ResultStore.h"

#include <algorithm>
#include <cstring>

namespace scanner {

namespace {
constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);
}

ResultStore::ResultStore(std::size_t valueBytes, StoreSpill spill) : valueBytes_(valueBytes), spill_(std::move(spill)) {
  // With 8-byte addresses and 8-byte values a block takes 1 MiB, so a 16 MiB budget keeps 16
  // blocks; tail_ and cache_ come on top.
  const std::size_t blockBytes = BlockFileBytes();
  // At least one block in memory: the file only ever holds whole blocks.
  memoryBlocks_ = spill_.memoryBytes == kNoBlock ? kNoBlock : std::max<std::size_t>(1, spill_.memoryBytes / blockBytes);
}

ResultStore::Block ResultStore::NewBlock() const {
  // The arrays start uninitialised: only entries below size_ mean anything, and each append writes
  // both address and value there.
  Block block;
  block.addresses = std::make_unique_for_overwrite<StoredAddress[]>(kBlockAddresses);
  if (valueBytes_ > 0) block.values = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockAddresses * valueBytes_);
  return block;
}

bool ResultStore::WriteBlock(std::size_t block, const Block& from) {
  if (!file_) {
    file_ = TempFile::Create(spill_.directory);
    if (!file_) return false;
  }
  const std::size_t index = block - memoryBlocks_;
  if (spacing_.size() <= index) spacing_.resize(index + 1);
  // Takes the spacing from the first two addresses and tests the rest: 1000, 1004, 1008 give
  // stride 4, and one address off that line makes the whole block uneven.
  Spacing spacing{from.addresses[0], from.addresses[1] - from.addresses[0], true};
  for (std::size_t i = 1; i < kBlockAddresses && spacing.even; ++i)
    spacing.even = from.addresses[i] == spacing.first + i * spacing.stride;
  // Room for the addresses is kept even when they are not written, so a block's offset is a plain
  // product and its values start at a fixed distance.
  const std::uint64_t at = FileOffset(block);
  if (!spacing.even && !file_->Write(at, from.addresses.get(), kBlockAddresses * sizeof(StoredAddress))) return false;
  if (valueBytes_ > 0 &&
      !file_->Write(at + kBlockAddresses * sizeof(StoredAddress), from.values.get(), kBlockAddresses * valueBytes_))
    return false;
  spacing_[index] = spacing;
  fileEnd_ = std::max<std::uint64_t>(fileEnd_, at + BlockFileBytes());
  return true;
}

bool ResultStore::ReadBlock(std::size_t block, Block& into) const {
  if (!file_) return false;
  if (!into.addresses) into = NewBlock();
  const std::uint64_t at = FileOffset(block);
  const Spacing& spacing = spacing_[block - memoryBlocks_];
  if (spacing.even) {
    for (std::size_t i = 0; i < kBlockAddresses; ++i) into.addresses[i] = spacing.first + i * spacing.stride;
  } else if (!file_->Read(at, into.addresses.get(), kBlockAddresses * sizeof(StoredAddress))) {
    return false;
  }
  return valueBytes_ == 0 ||
         file_->Read(at + kBlockAddresses * sizeof(StoredAddress), into.values.get(), kBlockAddresses * valueBytes_);
}

// size_ alone picks the block. With memoryBlocks_ 2, index 131072 starts tail_ as block 2, and
// index 196608 first writes that block at file offset 0, then reuses its arrays. The pointer holds
// until the next call, which may grow blocks_ or reuse tail_.
ResultStore::Block* ResultStore::Open() {
  const std::size_t block = size_ / kBlockAddresses, at = size_ % kBlockAddresses;
  if (block < memoryBlocks_) {
    if (at == 0) blocks_.push_back(NewBlock());
    return &blocks_[block];
  }
  // A failed write leaves tailBlock_ and size_ alone, so the store stays readable as it was and a
  // later append tries again.
  if (at == 0) {
    // The block before is full: it goes to the file, and its memory takes the new one.
    if (tailBlock_ != kNoBlock && !WriteBlock(tailBlock_, tail_)) return nullptr;
    if (!tail_.addresses) tail_ = NewBlock();
    tailBlock_ = block;
  }
  return &tail_;
}

bool ResultStore::push_back(StoredAddress address) { return push_back(address, nullptr); }

bool ResultStore::push_back(StoredAddress address, const std::uint8_t* value) {
  Block* into = Open();
  if (into == nullptr) return false;
  const std::size_t at = size_ % kBlockAddresses;
  into->addresses[at] = address;
  if (valueBytes_ > 0) {
    std::uint8_t* slot = into->values.get() + at * valueBytes_;
    if (value != nullptr)
      std::memcpy(slot, value, valueBytes_);
    else
      std::memset(slot, 0, valueBytes_);
  }
  ++size_;
  return true;
}

bool ResultStore::Append(StoredAddress first, StoredAddress stride, std::size_t count, const std::uint8_t* values) {
  while (count > 0) {
    Block* into = Open();
    if (into == nullptr) return false;
    // Cuts the run at the block's end: 10 addresses at size_ 65530 go in as 6, then 4 with first
    // moved on by 6 strides.
    const std::size_t at = size_ % kBlockAddresses, n = std::min(count, kBlockAddresses - at);
    for (std::size_t i = 0; i < n; ++i) into->addresses[at + i] = first + i * stride;
    if (valueBytes_ > 0) {
      std::uint8_t* slots = into->values.get() + at * valueBytes_;
      if (values != nullptr) {
        std::memcpy(slots, values, n * valueBytes_);
        values += n * valueBytes_;
      } else {
        std::memset(slots, 0, n * valueBytes_);
      }
    }
    size_ += n;
    first += n * stride;
    count -= n;
  }
  return true;
}

bool ResultStore::truncate(std::size_t count) {
  if (count >= size_) return true;
  {
    std::lock_guard lock(cacheMutex_);
    cacheBlock_ = kNoBlock;  // the file's blocks past the new end will be written anew
  }
  // Rounded up: 65537 addresses need 2 blocks.
  const std::size_t blocks = (count + kBlockAddresses - 1) / kBlockAddresses;
  if (blocks <= memoryBlocks_) {
    size_ = count;
    blocks_.resize(blocks);
    tail_ = Block();
    tailBlock_ = kNoBlock;
    return true;
  }
  const std::size_t last = blocks - 1;
  // Past memoryBlocks_, Open appends through tail_, so the new last block must be brought back
  // from the file.
  if (last != tailBlock_) {
    if (!ReadBlock(last, tail_)) return false;
    tailBlock_ = last;
  }
  size_ = count;
  return true;
}

std::size_t ResultStore::BytesHeld() const {
  const std::size_t blockBytes = kBlockAddresses * (sizeof(StoredAddress) + valueBytes_);
  std::lock_guard lock(cacheMutex_);
  return (blocks_.size() + (tail_.addresses ? 1 : 0) + (cache_.addresses ? 1 : 0)) * blockBytes + common_.size();
}

void ResultStore::SetCommonValue(engine::ByteString value) { common_ = std::move(value); }

// The caller holds cacheMutex_ and uses the result before releasing it, since another lookup may
// refill cache_.
const ResultStore::Block* ResultStore::Holding(std::size_t block) const {
  if (block < blocks_.size() && block < memoryBlocks_) return &blocks_[block];
  if (block == tailBlock_) return &tail_;
  if (block != cacheBlock_) {
    // Forgotten before the read, so a failure cannot leave the old number on half overwritten
    // contents.
    cacheBlock_ = kNoBlock;
    if (!ReadBlock(block, cache_)) return nullptr;
    cacheBlock_ = block;
  }
  return &cache_;
}

// index must lie below size(); it is not checked here. Blocks in memory need no lock, as only the
// cache changes under readers.
StoredAddress ResultStore::operator[](std::size_t index) const {
  const std::size_t block = index / kBlockAddresses;
  if (block < memoryBlocks_) return blocks_[block].addresses[index % kBlockAddresses];
  std::lock_guard lock(cacheMutex_);
  const Block* from = Holding(block);
  return from ? from->addresses[index % kBlockAddresses] : 0;
}

engine::ByteString ResultStore::ValueAt(std::size_t index) const {
  if (!common_.empty()) return common_;
  if (valueBytes_ == 0 || index >= size_) return {};
  engine::ByteString value(valueBytes_);
  const std::size_t block = index / kBlockAddresses;
  std::lock_guard lock(cacheMutex_);
  if (const Block* from = Holding(block))
    std::memcpy(value.data(), from->values.get() + (index % kBlockAddresses) * valueBytes_, valueBytes_);
  return value;
}

// Reads the wanted slice straight from the file instead of through cache_, so threads do not wait
// on cacheMutex_ and the cached block stays. On false, earlier slices are already copied.
bool ResultStore::Copy(std::size_t first, std::size_t count, StoredAddress* addresses, std::uint8_t* values) const {
  const std::size_t width = ValueBytes();
  if (values != nullptr && width == 0) values = nullptr;
  while (count > 0) {
    const std::size_t block = first / kBlockAddresses, at = first % kBlockAddresses;
    const std::size_t n = std::min(count, kBlockAddresses - at);
    const Block* from = block < memoryBlocks_ ? &blocks_[block] : block == tailBlock_ ? &tail_ : nullptr;
    if (from != nullptr) {
      std::memcpy(addresses, from->addresses.get() + at, n * sizeof(StoredAddress));
      if (values != nullptr && common_.empty()) std::memcpy(values, from->values.get() + at * width, n * width);
    } else {
      const std::uint64_t offset = FileOffset(block);
      const Spacing& spacing = spacing_[block - memoryBlocks_];
      if (spacing.even) {
        for (std::size_t i = 0; i < n; ++i) addresses[i] = spacing.first + (at + i) * spacing.stride;
      } else if (!file_ || !file_->Read(offset + at * sizeof(StoredAddress), addresses, n * sizeof(StoredAddress))) {
        return false;
      }
      if (values != nullptr && common_.empty() &&
          !file_->Read(offset + kBlockAddresses * sizeof(StoredAddress) + at * width, values, n * width))
        return false;
    }
    if (values != nullptr && !common_.empty())
      for (std::size_t i = 0; i < n; ++i) std::memcpy(values + i * width, common_.data(), width);
    addresses += n;
    if (values != nullptr) values += n * width;
    first += n;
    count -= n;
  }
  return true;
}

std::unique_ptr<ResultStore> ResultStore::EmptyLikeThis() const {
  // Takes over the budget and directory, not the file: the new store makes its own when it first
  // spills.
  auto out = std::make_unique<ResultStore>(valueBytes_, spill_);
  out->common_ = common_;
  return out;
}

}  // namespace scanner
