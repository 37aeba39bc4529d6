#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>

#include "app/StartUpFetch_win.h"
#include "common/Jobs.h"
#include "common/win/Owned.h"

namespace {

constexpr UINT kAsked = WM_APP + 1;   // sent from the fetch's thread
constexpr UINT kQueued = WM_APP + 2;  // posted from there, as a click would be queued

std::atomic<int> paints{0};
std::atomic<int> answered{0};
std::atomic<int> handledQueued{0};

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      ++paints;
      return 0;
    }
    case kAsked:
      ++answered;
      return 7;
    case kQueued:
      ++handledQueued;
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

template <typename F>
bool WithinTenSeconds(F done) {
  for (int i = 0; i < 1000 && !done(); ++i) Sleep(10);
  return done();
}

// While start-up waits for a page the window paints and answers what is sent to it, and a
// message queued for it (a click) is not taken inside the wait but stays for the loop.
TEST(StartUpFetchTest, TheWindowPaintsAndAnswersWhileClicksWaitTheirTurn) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LancheStartUpFetchTest";
  RegisterClassExW(&wc);
  const win::Window window(CreateWindowExW(0, wc.lpszClassName, L"start", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                           nullptr, nullptr, wc.hInstance, nullptr));
  ASSERT_TRUE(window);
  ShowWindow(window.Get(), SW_SHOWNOACTIVATE);
  UpdateWindow(window.Get());
  const HWND hwnd = window.Get();

  common::Jobs jobs("the test's start-up fetches");
  DWORD_PTR reply = 0;
  bool sentAnswered = false;
  bool painted = false;
  int queuedDuring = -1;
  const std::string page = app::FetchWhilePainting(
      jobs,
      [&](std::string_view url) {
        sentAnswered = SendMessageTimeoutW(hwnd, kAsked, 0, 0, SMTO_NORMAL, 10000, &reply) != 0;
        PostMessageW(hwnd, kQueued, 0, 0);
        const int before = paints;
        InvalidateRect(hwnd, nullptr, TRUE);
        painted = WithinTenSeconds([&] { return paints > before; });
        // What the window thread would have taken by now, had the wait handled everything.
        SendMessageTimeoutW(hwnd, kAsked, 0, 0, SMTO_NORMAL, 10000, &reply);
        queuedDuring = handledQueued;
        return "page of " + std::string(url);
      },
      "http://count.test/");
  EXPECT_EQ(page, "page of http://count.test/");
  EXPECT_TRUE(sentAnswered);
  EXPECT_EQ(reply, 7u);
  EXPECT_TRUE(painted) << "the window was not painted while the page was fetched";
  EXPECT_EQ(queuedDuring, 0) << "a queued message was handled inside the wait";
  MSG queued;
  EXPECT_TRUE(PeekMessageW(&queued, hwnd, kQueued, kQueued, PM_REMOVE)) << "the queued message was lost";

  // No thread to be had (the owner stopping): the page is fetched on this thread.
  jobs.RequestStop();
  DWORD fetchedOn = 0;
  EXPECT_EQ(app::FetchWhilePainting(
                jobs, [&](std::string_view) { return fetchedOn = GetCurrentThreadId(), std::string("here"); }, "u"),
            "here");
  EXPECT_EQ(fetchedOn, GetCurrentThreadId());
}

}  // namespace
