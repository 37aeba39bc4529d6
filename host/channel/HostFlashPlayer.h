#pragma once

namespace host {

// A question the helper sends the host window (a registered message, no parameters):
// whether the host found the browser's Flash player (its ActiveX control) registered when
// it started. Without it the game cannot be shown. A host that does not know the question
// answers 0.
inline constexpr const wchar_t* kHostFlashPlayerQueryName = L"LancheHostFlashPlayer";
inline constexpr long kFlashPlayerPresent = 1;
inline constexpr long kFlashPlayerMissing = 2;

}  // namespace host
