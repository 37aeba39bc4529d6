/*
 * Numbers the recorded values consecutively across separate stretches of memory. WriteValues
 * stores the bytes, AddSpan then gives that stretch the next free indexes, and AddressAt and Read
 * work from the table this builds.
 */
#include "scanner/ValueRecord.h"

#include <algorithm>

namespace scanner {

std::unique_ptr<ValueRecord> ValueRecord::Create(ValueType type, const std::string& directory) {
  if (!NumberType(type)) return nullptr;
  std::unique_ptr<TempFile> file = TempFile::Create(directory);
  if (!file) return nullptr;
  return std::unique_ptr<ValueRecord>(new ValueRecord(type, std::move(file)));
}

ValueRecord::ValueRecord(ValueType type, std::unique_ptr<TempFile> file)
    : type_(type), width_(ValueWidth(type)), file_(std::move(file)) {}

// Finds the last span starting at or before `index`. With 4-byte values, 3 from 0x1000 and 2 from
// 0x2000, the spans start at indexes 0 and 3, so index 4 gives 0x2000 + (4 - 3) * 4 = 0x2004. An
// empty record gives 0.
engine::TargetAddress ValueRecord::AddressAt(std::uint64_t index) const {
  auto it = std::upper_bound(spans_.begin(), spans_.end(), index,
                             [](std::uint64_t i, const Span& s) { return i < s.firstIndex; });
  if (it == spans_.begin()) return 0;
  --it;
  return it->start + (index - it->firstIndex) * width_;
}

bool ValueRecord::WriteValues(std::uint64_t fileOffset, const std::uint8_t* values, std::size_t count) const {
  return file_->Write(fileOffset, values, count * width_);
}

void ValueRecord::AddSpan(engine::TargetAddress start, std::uint64_t count, std::uint64_t fileOffset) {
  // An empty span would share its first index with the next one.
  if (count == 0) return;
  spans_.push_back({start, count, fileOffset, size_});
  size_ += count;
}

// The range is not checked against the span: `first` + `count` must stay within span.count.
bool ValueRecord::Read(const Span& span, std::uint64_t first, std::size_t count, std::uint8_t* out) const {
  return file_->Read(span.fileOffset + first * width_, out, count * width_);
}

}  // namespace scanner
