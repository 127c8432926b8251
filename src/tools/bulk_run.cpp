#include "tools/bulk_run.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "deed/load_tract.h"
#include "platform/tool_streams.h"

namespace q2::tools {
namespace {

using Clock = std::chrono::steady_clock;

// The outcomes as the threads finish them, taken in the order of the files.
class Outcomes {
 public:
  explicit Outcomes(std::size_t count) : slots_(count) {}

  void Put(std::size_t index, FileOutcome outcome) {
    std::lock_guard<std::mutex> lock(mutex_);
    slots_[index] = std::move(outcome);
    if (index == next_) ready_.notify_one();
  }

  // The outcome of file `index`, once it is there (or, after `wait`, nullopt while it is not).
  std::optional<FileOutcome> Take(std::size_t index, Clock::duration wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    next_ = index;
    ready_.wait_for(lock, wait, [&] { return slots_[index].has_value(); });
    if (!slots_[index]) return std::nullopt;
    std::optional<FileOutcome> taken = std::move(slots_[index]);
    slots_[index].reset();
    return taken;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::optional<FileOutcome>> slots_;
  std::size_t next_ = 0;
};

struct Totals {
  std::size_t files = 0, unread = 0, tracts = 0, rejected = 0, failed = 0;
};

std::string ProgressText(std::size_t done, std::size_t total, const Totals& totals) {
  constexpr std::size_t kWidth = 30;
  std::size_t filled = total == 0 ? kWidth : done * kWidth / total;
  return "[" + std::string(filled, '#') + std::string(kWidth - filled, ' ') + "] " +
         std::to_string(done) + "/" + std::to_string(total) + " files" +
         (totals.unread > 0 ? ", " + std::to_string(totals.unread) + " not read" : "");
}

std::string Counted(std::size_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::string SummaryText(const Totals& t, double seconds, unsigned threads) {
  std::string text = Counted(t.files, "file") + ", ";
  text += t.unread == 0 ? std::string(t.files == 1 ? "read" : "all read")
                        : std::to_string(t.unread) + " not read";
  text += "; " + Counted(t.tracts, "tract");
  if (t.rejected > 0) text += ", " + std::to_string(t.rejected) + " rejected";
  if (t.failed > 0) text += ", " + std::to_string(t.failed) + " not worked out";
  double rate = seconds > 0 ? static_cast<double>(t.files) / seconds : 0;
  text += "; " + std::to_string(static_cast<long long>(rate)) + " files a second on " +
          Counted(threads, "thread");
  return text;
}

// The line of a file that could not be read: {"file": FILE, "error": WHY}.
std::string RefusedLine(const std::string& file, const std::string& why) {
  return nlohmann::json{{"file", file}, {"error", why}}.dump(
             -1, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n";
}

}  // namespace

FileOutcome EachTract(const std::string& file, const TractChoice& choice, const TractWork& work) {
  FileOutcome outcome;
  deed::TractReading reading = deed::LoadTractFile(file);
  if (reading.tracts.empty()) {
    outcome.lines = RefusedLine(file, deed::RefusalText(file, reading.refusal));
    return outcome;
  }
  const std::size_t warnings = reading.warnings.size(), count = reading.tracts.size();
  if (choice.strict && warnings > 0) {
    outcome.lines = RefusedLine(file, StrictRefusalText(file, warnings));
    return outcome;
  }
  const auto chosen = static_cast<std::size_t>(choice.tract);
  if (chosen > count) {
    outcome.lines = RefusedLine(file, TractMissingText(choice.tract, file, count));
    return outcome;
  }
  outcome.read = true;
  for (std::size_t k = chosen > 0 ? chosen - 1 : 0; k < (chosen > 0 ? chosen : count); ++k) {
    ++outcome.tracts;
    work(reading, k, outcome);
  }
  return outcome;
}

std::string TractLine(const std::string& json, std::size_t tract, std::size_t tracts,
                      const std::vector<deed::Warning>& warnings) {
  nlohmann::json line = nlohmann::json::parse(json);
  line.erase("tracts");
  if (tracts > 1) line["tract"] = tract + 1;
  if (!line.contains("warnings")) {
    line["warnings"] = nlohmann::json::array();
    for (const deed::Warning& w : warnings)
      line["warnings"].push_back({{"line", w.line}, {"column", w.column}, {"message", w.message}});
  }
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string TractFailedLine(const std::string& file, std::size_t tract, const std::string& why) {
  return nlohmann::json{{"file", file}, {"tract", tract + 1}, {"error", why}}.dump(
             -1, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n";
}

int RunBulk(const std::vector<std::string>& files, unsigned threads, const WorkMaker& make,
            const char* tool, ToolStreams& streams) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads =
      static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(files.size(), 1)));
  Clock::time_point start = Clock::now();
  Outcomes outcomes(files.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned k = 0; k < threads; ++k) {
    pool.emplace_back([&] {
      FileWork work = make();
      for (std::size_t i = next++; i < files.size(); i = next++) outcomes.Put(i, work(files[i]));
    });
  }
  Totals totals;
  totals.files = files.size();
  ProgressLine progress;
  Clock::time_point shown = start - std::chrono::seconds(1);  // shown from the start
  for (std::size_t i = 0; i < files.size();) {
    std::optional<FileOutcome> outcome = outcomes.Take(i, std::chrono::milliseconds(100));
    if (outcome) {
      streams.out << outcome->lines;
      totals.unread += outcome->read ? 0 : 1;
      totals.tracts += static_cast<std::size_t>(outcome->tracts);
      totals.rejected += static_cast<std::size_t>(outcome->rejected);
      totals.failed += static_cast<std::size_t>(outcome->failed);
      ++i;
    }
    if (progress.Shown() && Clock::now() - shown >= std::chrono::milliseconds(100)) {
      progress.Show(ProgressText(i, files.size(), totals));
      shown = Clock::now();
    }
  }
  for (std::thread& thread : pool) thread.join();
  streams.out.flush();
  progress.Show("");
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  streams.err << "quorbel2 " << tool << ": " << SummaryText(totals, seconds, threads) << "\n";
  if (totals.unread > 0 || totals.failed > 0) return kToolBadInput;
  return totals.rejected > 0 ? kToolVerdictFails : kToolDone;
}

}  // namespace q2::tools
