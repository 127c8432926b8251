// What the benchmarks share: a program whose keyboard always has the same key ready and whose
// printer ports take every byte, with the fixed tables loaded as start-up loads them; and a
// survey of 100 rows.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/program.h"
#include "doubles/test_doubles.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/disk.h"

namespace q2::bench {

// A backend that shows nothing and hands over `key` whenever the program looks for one.
class SameKeyBackend : public Backend {
 public:
  explicit SameKeyBackend(std::uint8_t key) : key_(key) {}
  bool FetchKeys(Keyboard& keys, bool) override;
  void Show(const TextScreen&, const Graphics&) override {}
  void Finish(const TextScreen&) override {}
  void RowScrolledOff(std::string_view) override {}
  void BeforeClear(const TextScreen&) override {}
  void Beep() override {}

 private:
  std::uint8_t key_;
};

// Ports that count the bytes they are sent.
class CountingPorts : public DeviceHub {
 public:
  std::unique_ptr<ByteChannel> OpenPort(const std::string& port, int& error) override;
  long long bytes = 0;
};

using test::FixedClock;

class BenchProgram {
 public:
  explicit BenchProgram(std::uint8_t key = 'N');
  Program& P() { return *program_; }
  CountingPorts ports;

 private:
  SameKeyBackend backend_;
  RealDisk disk_;
  FixedClock clock_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Program> program_;
};

// Fills the table with a survey of 100 rows: the header row, the beginning corner and 98
// shots of a closed spiral, reduced to coordinates.
void SurveyOf100Rows(Program& p);

}  // namespace q2::bench
