#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/PatchEntry.h"

namespace catalogue {

// Small builders that keep the one-shot tables short and uniform.

enum class Seconds { No, Yes };

PatchStep PlainStep(std::string_view search, std::string_view replace);
PatchStep HexStep(std::string_view search, std::string_view replace);
PatchStep DoubleStep(std::string_view search, std::string_view replace);
PatchStep Int32Step(std::string_view search, std::string_view replace);

// The blank-separated words of a list row's code, in order.
std::vector<std::string_view> Words(std::string_view text);

// Captions joined by the key separator.
std::string MenuPath(std::initializer_list<std::string_view> captions);

PatchEntry OneShotEntry(std::string_view family, std::string path, std::vector<PatchStep> steps,
                        std::string_view doneText, Seconds seconds, int occurrence = 0);

// The same entry, asking `question` first and going on only on `goOnWhen`.
PatchEntry AskingFirst(PatchEntry entry, std::string_view question,
                       ConfirmQuestion::GoOnWhen goOnWhen = ConfirmQuestion::GoOnWhen::Yes);

}  // namespace catalogue
