#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ByteString.h"
#include "scanner/ScanAddress.h"
#include "scanner/TempFile.h"

// The scanner's results: addresses in the order found, at the helper's pointer width, in
// fixed blocks, so a store never holds more than one partly used block beyond its addresses
// and growing it never copies what it holds. A store of a number search also keeps each
// address's value as last seen, for the next compare: one value per address in blocks of
// the same shape, or one value for all when an exact search found them. Past its memory
// budget a store moves its full blocks to a temporary file of its own, so the survivors of
// a compare over a large game are all kept while the helper's memory stays bounded.
namespace scanner {

// Memory a store keeps before it writes blocks to its file.
inline constexpr std::size_t kStoreMemoryBytes = std::size_t{16} << 20;

struct StoreSpill {
  std::size_t memoryBytes = static_cast<std::size_t>(-1);  // the default: all in memory
  std::string directory{};  // where its file is made (empty: the system's temporary folder)
};

class ResultStore {
 public:
  static constexpr std::size_t kBlockAddresses = std::size_t{1} << 16;

  ResultStore() = default;
  // A store that keeps a value of `valueBytes` bytes with each address.
  explicit ResultStore(std::size_t valueBytes, StoreSpill spill = {});
  ResultStore(const ResultStore&) = delete;
  ResultStore& operator=(const ResultStore&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // 0 when the address lies in the file and cannot be read back.
  StoredAddress operator[](std::size_t index) const;
  // false when the store could not grow (its file is full or cannot be made): nothing added.
  bool push_back(StoredAddress address);
  // With its value, in a store made for values.
  bool push_back(StoredAddress address, const std::uint8_t* value);
  // `count` addresses from `first` on, `stride` apart, with their values one after another
  // (nullptr: zeros); false when the store could not grow (then part of them may be in it).
  bool Append(StoredAddress first, StoredAddress stride, std::size_t count, const std::uint8_t* values);
  // Drops the addresses from `count` on (a region whose read failed gives back its hits);
  // false when the block it ends in could not be read back from the file.
  bool truncate(std::size_t count);
  // Bytes held in memory, blocks included.
  std::size_t BytesHeld() const;
  // Bytes written to the file.
  std::uint64_t BytesInFile() const { return fileEnd_; }

  // Every address held the same value when found.
  void SetCommonValue(engine::ByteString value);
  // The value kept with the address at `index`; empty when the store keeps none.
  engine::ByteString ValueAt(std::size_t index) const;
  // Width of the values kept (0: none).
  std::size_t ValueBytes() const { return common_.empty() ? valueBytes_ : common_.size(); }
  // Copies `count` addresses from `first` on, and their values when `values` is given and the
  // store keeps any; safe from several threads while nothing is added. false when the file
  // could not be read.
  bool Copy(std::size_t first, std::size_t count, StoredAddress* addresses, std::uint8_t* values) const;
  // An empty store that keeps values the way this one does.
  std::unique_ptr<ResultStore> EmptyLikeThis() const;

 private:
  struct Block {
    std::unique_ptr<StoredAddress[]> addresses;
    std::unique_ptr<std::uint8_t[]> values;
  };
  Block NewBlock() const;
  // The block the next address goes into (a new one when the last is full); nullptr when
  // the full one could not be written.
  Block* Open();
  std::size_t BlockFileBytes() const { return kBlockAddresses * (sizeof(StoredAddress) + valueBytes_); }
  std::uint64_t FileOffset(std::size_t block) const {
    return static_cast<std::uint64_t>(block - memoryBlocks_) * BlockFileBytes();
  }
  bool WriteBlock(std::size_t block, const Block& from);
  bool ReadBlock(std::size_t block, Block& into) const;
  // Where the address at `index` is held now: in memory, or the cache filled from the file.
  const Block* Holding(std::size_t block) const;

  std::size_t valueBytes_ = 0;
  StoreSpill spill_;
  std::size_t memoryBlocks_ = static_cast<std::size_t>(-1);  // blocks kept in memory
  std::vector<Block> blocks_;                 // blocks [0, memoryBlocks_)
  Block tail_;                                // the last block past them, not yet written
  std::size_t tailBlock_ = static_cast<std::size_t>(-1);
  std::unique_ptr<TempFile> file_;
  std::uint64_t fileEnd_ = 0;
  // Blocks in the file whose addresses are evenly spaced (most survivors of a compare over
  // a whole region): only their values are written, the addresses follow from these two.
  struct Spacing {
    StoredAddress first = 0;
    StoredAddress stride = 0;
    bool even = false;
  };
  std::vector<Spacing> spacing_;  // by block past memoryBlocks_
  engine::ByteString common_;
  std::size_t size_ = 0;
  // One block read back from the file for single reads (the list's rows).
  mutable std::mutex cacheMutex_;
  mutable Block cache_;
  mutable std::size_t cacheBlock_ = static_cast<std::size_t>(-1);
};

}  // namespace scanner
