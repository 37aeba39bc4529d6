#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/CommandKey.h"

namespace catalogue {

// How a step's two texts become bytes and whether its hits are recorded.
enum class PatchKind { RecordedText, PlainText, HexBytes, DoubleNumber, Int32Number };

// Texts are UTF-8 in the program; they become GBK bytes at the engine's edge.
struct PatchStep {
  PatchKind kind = PatchKind::RecordedText;
  std::string search;
  std::string replace;
  std::string recordList;  // name of the hidden list box of 窗口_主; RecordedText only
  // Trim this application's own working set once this step's pass is done (the long
  // drop-rate bundles keep the helper small on the way).
  bool trimWorkingSetAfter = false;
};

struct ConfirmQuestion {
  std::string text;
  enum class GoOnWhen { Yes, No, Ok } goOnWhen = GoOnWhen::Yes;
};

// How a command is carried out: an ordinary run of its steps, or a flow of its own.
enum class PatchBehaviour { Plain, Guided, Record };

struct PatchEntry {
  common::CommandKey key;
  std::string family;
  std::vector<PatchStep> steps;
  std::optional<std::string> restoreCaption;
  std::optional<int> restoreCode;
  bool showElapsed = false;
  std::string doneText;
  std::optional<ConfirmQuestion> confirmText;
  std::string runningText = "正在修改中……";
  PatchBehaviour behaviour = PatchBehaviour::Plain;
  // A wait after the steps, with window messages still handled, before the done text.
  int pauseMs = 0;
};

}  // namespace catalogue
