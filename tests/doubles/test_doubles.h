// What the tests, the fuzz targets and the benchmarks share to run the program without the
// machine: a clock that always tells the same time, a disk held in memory and printer ports
// that take every byte.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/disk.h"

namespace q2::test {

// Always 12-22-2026, 10:30:00.
class FixedClock : public Clock {
 public:
  std::string DateText() override { return "12-22-2026"; }
  std::string TimeText() override { return "10:30:00"; }
};

// Files by name in memory; a name that is not there reads as file not found (53). Names
// are found in any case, as on DOS.
class MemoryDisk : public Disk {
 public:
  std::map<std::string, std::string> files;

  std::string Resolve(const std::string& name) override;
  int ReadFile(const std::string& name, std::string& contents) override;
  int CheckReadable(const std::string& name) override;
  int WriteReplacing(const std::string& name, std::string_view contents) override;
  int WriteNew(const std::string& name, std::string_view contents) override;
  int List(const std::string& pattern, std::vector<DirEntry>& entries) override;
  long long FreeBytes() override { return 1 << 30; }
  std::string WorkingDirectory() override { return "/fuzz"; }
};

// Every port opens and swallows its bytes.
class SinkDevices : public DeviceHub {
 public:
  std::unique_ptr<ByteChannel> OpenPort(const std::string& port, int& error) override;
};

}  // namespace q2::test
