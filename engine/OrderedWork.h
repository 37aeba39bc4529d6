#pragma once
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

// Pieces of work numbered 0 .. count-1, made on up to `workers` threads (each thread with a
// State of its own: its buffers) and handed to `take` on the calling thread in number order,
// with at most `ahead` pieces made beyond the one taken last, so what waits to be taken stays
// bounded. `take` returning false ends the work: pieces not begun are never made. With one
// worker, or one piece, everything runs on the calling thread, piece by piece. Something
// thrown by `make` or `take` ends every thread and is thrown again here once they are joined.
template <class State, class Result, class Make, class Take>
void RunInOrder(std::size_t count, unsigned workers, std::size_t ahead, Make&& make, Take&& take) {
  if (workers <= 1 || count <= 1) {
    State state;
    for (std::size_t i = 0; i < count; ++i) {
      Result result = make(state, i);
      if (!take(i, result)) return;
    }
    return;
  }
  if (ahead < workers) ahead = workers;
  std::mutex mutex;
  std::condition_variable made, room;
  std::vector<std::optional<Result>> slots(count);
  std::size_t next = 0, taken = 0;
  bool ended = false;
  std::exception_ptr failure;
  const auto end = [&](std::exception_ptr error) {
    std::lock_guard lock(mutex);
    if (error && !failure) failure = error;
    ended = true;
    made.notify_all();
    room.notify_all();
  };
  const auto work = [&] {
    try {
      State state;
      std::unique_lock lock(mutex);
      for (;;) {
        room.wait(lock, [&] { return ended || next >= count || next < taken + ahead; });
        if (ended || next >= count) return;
        const std::size_t i = next++;
        lock.unlock();
        Result result = make(state, i);
        lock.lock();
        slots[i].emplace(std::move(result));
        made.notify_all();
      }
    } catch (...) {
      end(std::current_exception());
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (unsigned t = 0; t < workers; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads started so far do the work
    }
  }
  if (threads.empty()) {
    RunInOrder<State, Result>(count, 1, ahead, make, take);
    return;
  }
  try {
    for (std::size_t i = 0; i < count; ++i) {
      std::optional<Result> result;
      {
        std::unique_lock lock(mutex);
        made.wait(lock, [&] { return ended || slots[i].has_value(); });
        if (!slots[i].has_value()) break;
        result.swap(slots[i]);
        taken = i + 1;
        room.notify_all();
      }
      if (!take(i, *result)) break;
    }
    end(nullptr);
  } catch (...) {
    end(std::current_exception());
  }
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
