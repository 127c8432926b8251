// The command line of the program.
#pragma once
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace q2 {

struct RunOptions {
  bool help = false;      // --help: the usage on standard output, nothing runs
  bool version = false;   // --version: the name and version, nothing runs
  bool headless = false;  // --headless, or standard input is not a terminal
  Adapter adapter = Adapter::kVga;
  bool adapterGiven = false;       // --adapter NAME was on the line
  std::string snapshotDir;         // --snapshots DIR
  std::vector<std::string> ports;  // --port LPT1:=TARGET, in order
  int portTimeoutMs = 30000;       // --port-timeout SECONDS (0.01 to 3600), in milliseconds
};

// Reads the arguments after the program name. Returns false with a message in `error` for an
// unknown option or a bad value (an adapter that is none of the names, a port time-out that
// is not a number of seconds from 0.01 to 3600).
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error);

}  // namespace q2
