/*
 * Checks against the real Windows API that owners release their resource at the right moment, and
 * that text conversion treats malformed UTF-8 as each variant promises.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

#include "common/win/Owned.h"
#include "common/win/WideText.h"

TEST(Owned, ReleasesOnceAndTreatsBothNoHandleValuesAsEmpty) {
  win::Handle none;
  EXPECT_FALSE(none);
  win::Handle invalid(INVALID_HANDLE_VALUE);
  EXPECT_FALSE(invalid);  // destroying it must not close anything

  win::Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  const HANDLE raw = event.Get();
  win::Handle moved(std::move(event));
  EXPECT_FALSE(event);
  EXPECT_EQ(moved.Get(), raw);
  DWORD flags = 0;
  EXPECT_TRUE(GetHandleInformation(raw, &flags));
  moved.Reset();
  // The raw value is kept only to ask Windows whether the handle still exists.
  EXPECT_FALSE(GetHandleInformation(raw, &flags));  // closed exactly when the owner let go
}

TEST(Owned, GdiObjectsAreDeleted) {
  win::Brush brush(CreateSolidBrush(RGB(1, 2, 3)));
  ASSERT_TRUE(brush);
  const HBRUSH raw = brush.Get();
  brush.Reset();
  // GetObjectType gives 0 for a handle that is no longer a GDI object.
  EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(WideText, RoundTripsAndRejectsInvalidUtf8OnlyWhenStrict) {
  const std::string text = "紫金铃铛 zjld";
  EXPECT_EQ(win::Narrow(win::Widen(text)), text);
  EXPECT_EQ(win::Widen(""), L"");
  // C3 opens a two-byte sequence, but 28 is no continuation byte.
  EXPECT_FALSE(win::WidenStrict("\xC3\x28"));
  EXPECT_EQ(win::WidenStrict("刷新"), std::optional<std::wstring>(L"刷新"));
  EXPECT_FALSE(win::Widen("\xC3\x28").empty());
}
