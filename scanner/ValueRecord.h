#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/TargetMemory.h"
#include "scanner/ScanAddress.h"
#include "scanner/TempFile.h"
#include "scanner/ValueCodec.h"

// What an unknown-value search saw: every aligned value of a number type in the searched
// memory, span by span, kept in a temporary file (the host may hold more than the helper
// can map) with only the spans' table in memory. The values are its results until the
// first compare moves the survivors into a ResultStore.
namespace scanner {

class ValueRecord {
 public:
  struct Span {
    engine::TargetAddress start = 0;  // address of the first value
    std::uint64_t count = 0;          // values in the span
    std::uint64_t fileOffset = 0;
    std::uint64_t firstIndex = 0;     // index of the first value among all of the record
  };

  // Nothing when the file cannot be made.
  static std::unique_ptr<ValueRecord> Create(ValueType type, const std::string& directory);

  ValueType type() const { return type_; }
  std::size_t width() const { return width_; }
  std::uint64_t size() const { return size_; }
  const std::vector<Span>& spans() const { return spans_; }
  // The address of the value at `index` (< size()).
  engine::TargetAddress AddressAt(std::uint64_t index) const;

  // Recording: the values of a span go to the file where the recorder chose (any offset;
  // what no span lists is never read), and a span is listed once all of its values are
  // written. Spans are listed in address order.
  bool WriteValues(std::uint64_t fileOffset, const std::uint8_t* values, std::size_t count) const;
  void AddSpan(engine::TargetAddress start, std::uint64_t count, std::uint64_t fileOffset);

  // `count` values of `span` from its `first` on.
  bool Read(const Span& span, std::uint64_t first, std::size_t count, std::uint8_t* out) const;

 private:
  ValueRecord(ValueType type, std::unique_ptr<TempFile> file);

  ValueType type_;
  std::size_t width_;
  std::unique_ptr<TempFile> file_;
  std::vector<Span> spans_;
  std::uint64_t size_ = 0;
};

}  // namespace scanner
