#include "platform/run_options.h"

namespace q2 {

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
    if (a == "--headless") {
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
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace q2
