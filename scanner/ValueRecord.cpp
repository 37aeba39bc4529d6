/*
 * Appends runs of fixed-width values to one temporary file and keeps a table that turns a running
 * value index back into a target address. A span is opened, filled by Append, then closed or
 * dropped. The file end and the value count grow only after a successful write, so the table never
 * covers bytes that were not stored.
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

engine::TargetAddress ValueRecord::AddressAt(std::uint64_t index) const {
  // The last span starting at or before index holds it: with spans first at 0 and 10, index 12 is
  // two values into the second.
  auto it = std::upper_bound(spans_.begin(), spans_.end(), index,
                             [](std::uint64_t i, const Span& s) { return i < s.firstIndex; });
  if (it == spans_.begin()) return 0;
  --it;
  return it->start + (index - it->firstIndex) * width_;
}

void ValueRecord::OpenSpan(engine::TargetAddress start) {
  spans_.push_back({start, 0, fileEnd_, size_});
  open_ = true;
}

bool ValueRecord::Append(const std::uint8_t* values, std::size_t count) {
  if (!open_ || !file_->Write(fileEnd_, values, count * width_)) return false;
  fileEnd_ += count * width_;
  spans_.back().count += count;
  size_ += count;
  return true;
}

void ValueRecord::CloseSpan() {
  if (open_ && spans_.back().count == 0) spans_.pop_back();
  open_ = false;
}

void ValueRecord::DropSpan() {
  if (!open_) return;
  // Rewinding the end lets the next span overwrite the dropped bytes.
  fileEnd_ = spans_.back().fileOffset;
  size_ -= spans_.back().count;
  spans_.pop_back();
  open_ = false;
}

bool ValueRecord::Read(const Span& span, std::uint64_t first, std::size_t count, std::uint8_t* out) const {
  return file_->Read(span.fileOffset + first * width_, out, count * width_);
}

}  // namespace scanner
