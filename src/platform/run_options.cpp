#include "platform/run_options.h"

#include <cmath>
#include <cstdlib>

namespace q2 {
namespace {

constexpr double kShortestPortTimeout = 0.01;  // seconds
constexpr double kLongestPortTimeout = 3600;

// Seconds as a whole number of milliseconds; false for anything but a plain number in range.
bool TimeoutOf(const std::string& text, int& ms) {
  char* end = nullptr;
  double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(seconds) ||
      seconds < kShortestPortTimeout || seconds > kLongestPortTimeout)
    return false;
  ms = static_cast<int>(std::lround(seconds * 1000));
  return true;
}

}  // namespace

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options,
                     std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--headless") {
      options.headless = true;
    } else if (a == "--adapter") {
      if (!value(v)) return false;
      if (!AdapterFromName(v, options.adapter)) {
        error = "unknown adapter " + v;
        return false;
      }
      options.adapterGiven = true;
    } else if (a == "--snapshots") {
      if (!value(options.snapshotDir)) return false;
    } else if (a == "--port") {
      if (!value(v)) return false;
      options.ports.push_back(v);
    } else if (a == "--port-timeout") {
      if (!value(v)) return false;
      if (!TimeoutOf(v, options.portTimeoutMs)) {
        error = "bad port time-out " + v + " (seconds, 0.01 to 3600)";
        return false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace q2
