// Work given a bounded time, done by a pool of threads: a request hands its reading to the
// pool and waits for it at most so long, so that a description that takes the reader long is
// answered with a message in time, and a burst of readings beyond the threads waits its turn
// in a short queue rather than being refused. The threads live from one piece of work to the
// next (a thread made and ended for each reading cost the time of making it, and the memory
// it freed was handed back to the system and asked for again).
//
// A reading cannot be broken off in the middle: one that runs past its time is left to finish
// on its thread (its result dropped), and the pool starts another thread in its place, so that
// slow readings never hold up the quick ones behind them. Only when as many threads again as
// the pool has are tied up so does the pool stop replacing them, and the queue then waits for
// them.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace q2::serve {

class BoundedWork {
 public:
  // `workers` threads (started as work comes) do the work in the order it is given; at most
  // `mostWaiting` pieces wait for a thread. Each piece may run `seconds`, and wait for a
  // thread as long (at least a second).
  BoundedWork(double seconds, int workers, std::size_t mostWaiting);
  // The threads end once the work they are doing and what waits for them is done.
  ~BoundedWork();
  BoundedWork(const BoundedWork&) = delete;
  BoundedWork& operator=(const BoundedWork&) = delete;

  enum class Outcome { kDone, kOverdue, kBusy };

  // Runs `work` on a thread of the pool and waits for it. kDone with its result (an answer's
  // text) in `result`; kOverdue when it ran past `seconds` (it finishes on its own and its
  // result is dropped); kBusy when the queue is full, or no thread took the work in its time
  // (it is then never started).
  Outcome Run(std::function<std::string()> work, std::string& result);

  double seconds() const { return seconds_; }

  struct Pool;  // the queue and its threads, shared with them (bounded_work.cpp)

 private:
  double seconds_;
  std::shared_ptr<Pool> pool_;
};

}  // namespace q2::serve
