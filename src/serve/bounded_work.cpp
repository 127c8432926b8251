#include "serve/bounded_work.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace q2::serve {

using Clock = std::chrono::steady_clock;

namespace {

// One piece of work, shared by the request that waits for it and the thread that does it.
struct Job {
  std::function<std::string()> work;
  Clock::time_point given;    // when it was queued
  Clock::time_point started;  // when a thread took it
  bool running = false;
  bool done = false;
  bool abandoned = false;  // its request has stopped waiting for it
  std::string result;
  std::condition_variable changed;  // taken by a thread, or done
};

}  // namespace

struct BoundedWork::Pool {
  std::mutex mutex;
  std::condition_variable given;  // work queued, or the pool ending
  std::deque<std::shared_ptr<Job>> queue;
  int workers = 0;  // threads the pool keeps for its work
  int threads = 0;  // threads alive
  int idle = 0;     // of those, waiting for work
  int overdue = 0;  // of those, doing work whose request has stopped waiting for it
  std::size_t mostWaiting = 0;
  bool ending = false;

  // Queued work that no idle thread is there for.
  std::size_t Waiting() const {
    return queue.size() > static_cast<std::size_t>(idle) ? queue.size() - idle : 0;
  }
  // A thread may be started while fewer than `workers` are doing work that is still awaited
  // and the overdue ones are not yet as many again as the pool keeps.
  bool MayStartThread() const { return threads - overdue < workers && threads < 2 * workers; }
};

namespace {

// Takes work from the queue until the pool ends; ends early when, after overdue work, the
// pool has more threads than it keeps.
void Work(const std::shared_ptr<BoundedWork::Pool>& pool) {
  std::unique_lock<std::mutex> lock(pool->mutex);
  while (true) {
    ++pool->idle;
    pool->given.wait(lock, [&] { return pool->ending || !pool->queue.empty(); });
    --pool->idle;
    if (pool->queue.empty()) break;  // ending
    std::shared_ptr<Job> job = std::move(pool->queue.front());
    pool->queue.pop_front();
    job->running = true;
    job->started = Clock::now();
    job->changed.notify_all();  // its time to run begins
    std::function<std::string()> work = std::move(job->work);
    lock.unlock();
    std::string result = work();
    lock.lock();
    job->result = std::move(result);
    job->done = true;
    job->changed.notify_all();
    if (job->abandoned) {
      --pool->overdue;
      if (pool->threads - pool->overdue > pool->workers) break;
    }
  }
  --pool->threads;
}

// One more thread for `pool`, the pool's mutex held.
void StartThread(const std::shared_ptr<BoundedWork::Pool>& pool) {
  ++pool->threads;
  std::thread([pool] { Work(pool); }).detach();
}

}  // namespace

BoundedWork::BoundedWork(double seconds, int workers, std::size_t mostWaiting)
    : seconds_(seconds), pool_(std::make_shared<Pool>()) {
  pool_->workers = std::max(0, workers);
  pool_->mostWaiting = mostWaiting;
}

BoundedWork::~BoundedWork() {
  std::lock_guard<std::mutex> lock(pool_->mutex);
  pool_->ending = true;
  pool_->given.notify_all();
}

BoundedWork::Outcome BoundedWork::Run(std::function<std::string()> work, std::string& result) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  std::unique_lock<std::mutex> lock(pool_->mutex);
  if (pool_->Waiting() >= pool_->mostWaiting && !pool_->MayStartThread()) return Outcome::kBusy;
  job->given = Clock::now();
  pool_->queue.push_back(job);
  if (pool_->Waiting() == 0)
    pool_->given.notify_one();
  else if (pool_->MayStartThread())
    StartThread(pool_);
  using Span = std::chrono::duration<double>;
  const auto running = std::chrono::duration_cast<Clock::duration>(Span(seconds_));
  const auto waiting = std::chrono::duration_cast<Clock::duration>(Span(std::max(seconds_, 1.0)));
  while (!job->done) {
    Clock::time_point limit = job->running ? job->started + running : job->given + waiting;
    if (Clock::now() >= limit) break;
    job->changed.wait_until(lock, limit);
  }
  if (job->done) {
    result = std::move(job->result);
    return Outcome::kDone;
  }
  if (!job->running) {
    pool_->queue.erase(std::find(pool_->queue.begin(), pool_->queue.end(), job));
    return Outcome::kBusy;
  }
  job->abandoned = true;
  ++pool_->overdue;
  // The work still queued gets a thread in place of the one now tied up.
  if (pool_->Waiting() > 0 && pool_->MayStartThread()) StartThread(pool_);
  return Outcome::kOverdue;
}

}  // namespace q2::serve
