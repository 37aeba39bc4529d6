#pragma once
#include <windows.h>

#include <string_view>

namespace host {

// Tells the helper that started this host that the view is about to load a page, and waits
// (bounded) until it has taken note: nothing it found in the page before is written into
// the new one. Nothing happens when no helper listens.
void NoticePageLoad(std::wstring_view address);

// The answer to kHostNoticeQueryName: whether `header` is the header of a notice of this host
// that the helper may still take.
LRESULT NoticeUnderWay(LPARAM header);

}  // namespace host
