/*
 * Gathers addresses as text and passes them to a hidden list box in one batch, on Flush or on
 * destruction. Until then All reports them after the box's own items. With a ledger attached, each
 * append is noted there at once, without waiting for the batch.
 */
#include "catalogue/UiRecordList.h"

#include "engine/Encodings.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"

namespace catalogue {

UiRecordList::UiRecordList(ui::Ui& ui, std::string_view listBox, int addressBits)
    : ui_(ui), listBox_(listBox), addressBits_(addressBits) {}

UiRecordList::UiRecordList(ui::Ui& ui, std::string_view listBox, int addressBits, RecordLedger& ledger,
                           engine::ByteString written)
    : ui_(ui),
      listBox_(listBox),
      addressBits_(addressBits),
      ledger_(&ledger),
      written_(std::make_shared<const engine::ByteString>(std::move(written))) {
  // Must run before the first append, or it would discard this pass's own notes.
  if (ui_.ItemCount(ui::kMainWindow, listBox_) == 0) ledger.Forget(listBox_);
}

// Hands over what is still pending, so the Ui must outlive this object.
UiRecordList::~UiRecordList() { Flush(); }

void UiRecordList::Append(engine::TargetAddress address) {
  pending_.push_back(engine::AddressText(address, addressBits_));
  // The ledger keys by the address as the list box gives it back.
  if (ledger_) ledger_->Note(listBox_, engine::ParseAddressText(pending_.back(), addressBits_), written_);
}

engine::HitList UiRecordList::All() const {
  engine::HitList addresses;
  for (const std::string& text : ui_.Items(ui::kMainWindow, listBox_))
    addresses.push_back(engine::ParseAddressText(text, addressBits_));
  for (const std::string& text : pending_) addresses.push_back(engine::ParseAddressText(text, addressBits_));
  return addresses;
}

void UiRecordList::Flush() {
  if (pending_.empty()) return;
  ui_.AddItems(ui::kMainWindow, listBox_, pending_);
  // Without this, the next Flush or the destructor would add the same addresses again.
  pending_.clear();
}

}  // namespace catalogue
