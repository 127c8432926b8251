// Helpers for tests: a fresh working directory per test, and runs of the program headless,
// in process, with a key script in and the screen log out.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "doubles/test_doubles.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/headless_backend.h"

namespace q2::test {

// Keys that take a run through start-up to the first menu prompt with every default: a key
// for the greeting, Enter at "Do you like it? Y" and at "Wanna save this as the default
// values? N" of the parameter review, and a key for its closing "Stroke my key ".
inline constexpr std::string_view kStartKeys = " \r\r ";

// Each test runs in a new empty directory, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;

 private:
  std::string previous_;
};

// Writes bytes to a file of the working directory.
void WriteBytes(const std::string& name, std::string_view bytes);
// The bytes of a file, or "<missing>" when it cannot be read.
std::string ReadBytes(const std::string& name);

// The headless backend that also keeps the last graphics screen shown at a wait for a key.
class CapturingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void Show(const TextScreen& text, const Graphics& graphics) override;
  std::vector<std::uint8_t> picture;  // the last graphics screen shown
  int width = 0, height = 0;
};

// A program on a headless backend fed from a key script, with its log kept in memory. With
// a snapshot directory, each wait in a graphics mode saves a PNG there.
class TestProgram {
 public:
  explicit TestProgram(std::string_view keys, Adapter adapter = Adapter::kVga, Disk* disk = nullptr,
                       DeviceHub* devices = nullptr, const std::string& snapshots = {});
  virtual ~TestProgram();
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

  Program& P() { return *program_; }
  CapturingBackend& Screen() { return *backend_; }
  // Runs the whole program (start-up, menu, Q); returns the exit status.
  int Run();
  // Fills the fixed tables and picks the adapter, as start-up does, then clears the log.
  void LoadTables();
  // Everything logged so far, then the rows of the screen as it stands now.
  std::string Log();
  // Only the rows of the screen as it stands now, trailing blanks cut, joined by "\n".
  std::string ScreenText();

 private:
  std::FILE* input_;
  char* logBuffer_ = nullptr;
  std::size_t logSize_ = 0;
  std::FILE* log_;
  std::unique_ptr<CapturingBackend> backend_;
  RealDisk realDisk_;
  PortMap realPorts_;
  FixedClock clock_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Program> program_;
};

// Runs the program on a key script; `after` sees the program's state when it has ended.
struct RunResult {
  std::string log;
  int status = 0;
};
RunResult RunKeys(std::string_view keys, Adapter adapter = Adapter::kVga,
                  const std::function<void(Program&)>& after = {});

}  // namespace q2::test
