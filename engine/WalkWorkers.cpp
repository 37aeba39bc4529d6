/*
 * Keeps the worker count in one atomic, where 0 selects the hardware count, or 1 if that is
 * unknown. Relaxed order suffices: it guards no other data.
 */
#include "engine/WalkWorkers.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {

std::atomic<unsigned> chosen{0};

}  // namespace

unsigned WalkWorkers() {
  const unsigned workers = chosen.load(std::memory_order_relaxed);
  if (workers != 0) return workers;
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware == 0 ? 1 : hardware;
}

void SetWalkWorkers(unsigned workers) { chosen.store(workers, std::memory_order_relaxed); }

}  // namespace engine
