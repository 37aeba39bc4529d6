#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/RecordLedger.h"
#include "engine/RecordList.h"
namespace ui {
class Ui;
}

namespace catalogue {

// A record list kept in one of 窗口_主's hidden list boxes: one item per address, its text
// the address as decimal text (signed for a 32-bit target), item data 0. Appends are
// gathered and handed to the list box in one call, since a pass may record thousands.
class UiRecordList final : public engine::RecordList {
 public:
  UiRecordList(ui::Ui& ui, std::string_view listBox, int addressBits);
  // Also notes in `ledger` that `written` went to every address appended. A list found
  // empty starts the ledger afresh for it (the lists are emptied on every new page).
  UiRecordList(ui::Ui& ui, std::string_view listBox, int addressBits, RecordLedger& ledger, engine::ByteString written);
  ~UiRecordList() override;
  UiRecordList(const UiRecordList&) = delete;
  UiRecordList& operator=(const UiRecordList&) = delete;

  void Append(engine::TargetAddress address) override;
  // The list box's addresses followed by those not yet handed over.
  engine::HitList All() const override;
  void Flush();

 private:
  ui::Ui& ui_;
  std::string listBox_;
  int addressBits_;
  std::vector<std::string> pending_;
  RecordLedger* ledger_ = nullptr;
  std::shared_ptr<const engine::ByteString> written_;
};

}  // namespace catalogue
