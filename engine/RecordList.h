#pragma once
#include "engine/ByteString.h"

namespace engine {

// Persistent storage of the addresses a recorded replacement changed: appended in the order
// found, never emptied, read back whole by the restore. The main window backs each one
// with a hidden list box; tests use VectorRecordList.
class RecordList {
 public:
  virtual ~RecordList() = default;
  virtual void Append(TargetAddress address) = 0;
  virtual HitList All() const = 0;
};

class VectorRecordList final : public RecordList {
 public:
  void Append(TargetAddress address) override { items_.push_back(address); }
  HitList All() const override { return items_; }

 private:
  HitList items_;
};

}  // namespace engine
