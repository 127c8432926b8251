// The command line of the program.
#pragma once
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace q2 {

struct RunOptions {
  bool headless = false;       // --headless, or standard input is not a terminal
  Adapter adapter = Adapter::kVga;
  bool adapterGiven = false;   // --adapter NAME was on the line
  std::string snapshotDir;     // --snapshots DIR
  std::vector<std::string> ports;  // --port LPT1:=TARGET, in order
};

// Reads the arguments after the program name. Returns false with a message in `error` for an
// unknown option or a bad value.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options,
                     std::string& error);

}  // namespace q2
