/*
 * Turns short literals into the PatchStep and PatchEntry values that the one-shot and guided
 * tables are made of. The step builders differ only in the kind they pass to Step, which copies
 * both texts unchanged, blanks and trailing zeros included. OneShotEntry fills the common fields,
 * and AskingFirst can then add a question to the finished row.
 */
#include "catalogue/OneShotBuild.h"

#include <utility>

#include "common/CommandKey.h"

namespace catalogue {

namespace {

PatchStep Step(PatchKind kind, std::string_view search, std::string_view replace) {
  PatchStep step;
  step.kind = kind;
  step.search = std::string(search);
  step.replace = std::string(replace);
  return step;
}

}  // namespace

PatchStep PlainStep(std::string_view search, std::string_view replace) {
  return Step(PatchKind::PlainText, search, replace);
}

PatchStep HexStep(std::string_view search, std::string_view replace) {
  return Step(PatchKind::HexBytes, search, replace);
}

PatchStep DoubleStep(std::string_view search, std::string_view replace) {
  return Step(PatchKind::DoubleNumber, search, replace);
}

PatchStep Int32Step(std::string_view search, std::string_view replace) {
  return Step(PatchKind::Int32Number, search, replace);
}

// The results are views into `text`, whose characters must outlive them. A blank at position 0
// yields no word, so "a  b" gives "a", skips the second blank and gives "b"; empty input gives an
// empty list.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    if (end != 0) words.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return words;
}

std::string MenuPath(std::initializer_list<std::string_view> captions) {
  std::string path;
  for (std::string_view caption : captions) {
    if (!path.empty()) path += common::kPathSeparator;
    path += caption;
  }
  return path;
}

// Running text, question and restore fields keep their defaults; callers set them afterwards. The
// path and `occurrence` together form the key.
PatchEntry OneShotEntry(std::string_view family, std::string path, std::vector<PatchStep> steps,
                        std::string_view doneText, Seconds seconds, int occurrence) {
  PatchEntry entry;
  entry.key = common::CommandKey{std::move(path), occurrence};
  entry.family = std::string(family);
  entry.steps = std::move(steps);
  entry.showElapsed = seconds == Seconds::Yes;
  entry.doneText = std::string(doneText);
  return entry;
}

PatchEntry AskingFirst(PatchEntry entry, std::string_view question,
                       ConfirmQuestion::GoOnWhen goOnWhen) {
  entry.confirmText = ConfirmQuestion{std::string(question), goOnWhen};
  return entry;
}

}  // namespace catalogue
