// Start-up, headless, up to a wait for a key that never comes (the program then ends with
// status 3). The process benchmarks run the built program and count its processor time, user
// and system, as the kernel accounts it; the in-process one counts start-up alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/startup.h"
#include "core/program.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/headless_backend.h"
#include "test_support.h"

extern char** environ;

namespace {

// A working directory of the benchmark's own, removed at the end of the run.
class BenchDir {
 public:
  BenchDir() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "q2bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  ~BenchDir() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path previous_, dir_;
};

// A pipe holding `keys`, its writing end closed: the read end gives the keys, then the end.
int KeysPipe(std::string_view keys) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  if (::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
  ::close(fds[1]);
  return fds[0];
}

// Runs the built program on `keys`; returns its processor time in seconds.
double ProcessSeconds(std::string_view keys) {
  int input = KeysPipe(keys);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char binary[] = QUORBEL2_BINARY;
  char headless[] = "--headless";
  char* argv[] = {binary, headless, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, binary, &actions, nullptr, argv, environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  ::close(input);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 3)
    std::abort();  // the keys must run out while a key is awaited
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void ProcessBenchmark(benchmark::State& state, std::string_view keys) {
  BenchDir dir;
  ProcessSeconds(keys);  // the first run writes the parameter file that later runs read
  double total = 0;
  for (auto _ : state) {
    double seconds = ProcessSeconds(keys);
    total += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["cpu_ms"] =
      benchmark::Counter(total * 1e3 / static_cast<double>(state.iterations()));
}

// The whole process up to the greeting's "Stroke my key ".
void BM_ProcessToFirstKeyWait(benchmark::State& state) {
  ProcessBenchmark(state, "");
}

// The whole process through start-up with every default, up to the menu's key.
void BM_ProcessToMenuKeyWait(benchmark::State& state) {
  ProcessBenchmark(state, q2::test::kStartKeys);
}

// Start-up alone, in this process, up to the menu's key.
void BM_StartupToMenuKeyWaitInProcess(benchmark::State& state) {
  BenchDir dir;
  std::FILE* log = std::fopen("/dev/null", "w");
  q2::RealDisk disk;
  q2::PortMap ports;
  q2::SystemClock clock;
  for (auto _ : state) {
    int input = KeysPipe(q2::test::kStartKeys);
    q2::HeadlessBackend backend(input, log);
    q2::Console console(backend, disk, ports, clock, q2::Adapter::kVga);
    q2::Program program(console);
    if (q2::RunProgram(program) != 3) std::abort();
    ::close(input);
  }
  std::fclose(log);
}

}  // namespace

BENCHMARK(BM_ProcessToFirstKeyWait)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessToMenuKeyWait)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToMenuKeyWaitInProcess)->Unit(benchmark::kMicrosecond);
