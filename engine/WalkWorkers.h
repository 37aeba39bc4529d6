#pragma once

namespace engine {

// How many threads read and search during a walk of the target's memory: one per hardware
// thread by default. 1 keeps the whole walk on the calling thread (the benchmarks compare
// both). A setting of the engine, not of the player.
unsigned WalkWorkers();
void SetWalkWorkers(unsigned workers);  // 0: one per hardware thread

}  // namespace engine
