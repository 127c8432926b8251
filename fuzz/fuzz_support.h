// What the fuzz targets share: a disk held in memory, printer ports that take every byte,
// and a headless program on an empty key stream with the fixed tables loaded, as a
// function under test finds it after start-up.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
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

namespace q2::fuzz {

using test::FixedClock;
using test::MemoryDisk;
using test::SinkDevices;

// A whole run of the program, from start-up, on keys held in a pipe; the disk is in memory,
// the screen log goes nowhere.
class FuzzRun {
 public:
  explicit FuzzRun(std::string_view keys);
  ~FuzzRun();
  FuzzRun(const FuzzRun&) = delete;
  FuzzRun& operator=(const FuzzRun&) = delete;

  // Start-up, the menu until Q or the end of the keys; returns the exit status (0 or 3).
  int Run();
  Program& P() { return *program_; }
  MemoryDisk disk;

 private:
  int input_;
  std::FILE* log_;
  std::unique_ptr<HeadlessBackend> backend_;
  SinkDevices devices_;
  FixedClock clock_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Program> program_;
};

// A program with no keys to come (a wait for a key throws InputEnded) whose screen log goes
// nowhere, its constants, messages and fixed tables set as start-up sets them.
class FuzzProgram : public FuzzRun {
 public:
  FuzzProgram();
};

// The fuzz input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with a message when a property of the function under test does not hold.
void Require(bool holds, const char* what);

}  // namespace q2::fuzz
