// Key texts of the hot key settings file: a text that names a combination (its modifiers in
// any order, each once) names a key that can be bound, the combination's own text names it
// again, and the hot key control's value goes both ways.
#include "FuzzCheck.h"
#include "hotkeys/KeyCombination.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  if (const auto keys = hotkeys::ParseKeyText(text)) {
    FUZZ_CHECK(hotkeys::IsBindableKey(keys->key));
    FUZZ_CHECK((keys->modifiers & ~hotkeys::kModifierMask) == 0);
    FUZZ_CHECK(hotkeys::ParseKeyText(hotkeys::KeyText(*keys)) == keys);
    FUZZ_CHECK(hotkeys::KeyText(*keys).size() == text.size());
    FUZZ_CHECK(hotkeys::FromHotKeyControl(hotkeys::ToHotKeyControl(*keys)) == *keys);
  }
  return 0;
}
