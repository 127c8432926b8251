// Failures on demand at the platform's seam: a disk and printer ports that pass every call
// on to real ones, except the call the plan names, which fails with the plan's error number.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/disk.h"

namespace q2::test {

// Counts the calls that can fail (ReadFile, CheckReadable, WriteReplacing, List, OpenPort,
// a channel's Write and Close) while armed, disk and ports together, from 1. The call
// numbered failAt fails with `error`; with `lasting`, every call after it too.
struct FaultPlan {
  bool armed = false;
  int failAt = 0;  // 0: nothing fails
  int error = 0;
  bool lasting = false;
  int calls = 0;                   // calls counted so far
  std::vector<std::string> trace;  // what each counted call was, in order

  // Counts a call; returns the error it must fail with, or 0.
  int Next(std::string_view what);
};

class FaultDisk : public Disk {
 public:
  FaultDisk(Disk& inner, FaultPlan& plan) : inner_(inner), plan_(plan) {}
  std::string Resolve(const std::string& name) override { return inner_.Resolve(name); }
  int ReadFile(const std::string& name, std::string& contents) override;
  int CheckReadable(const std::string& name) override;
  int WriteReplacing(const std::string& name, std::string_view contents) override;
  int WriteNew(const std::string& name, std::string_view contents) override {
    return inner_.WriteNew(name, contents);  // only the end of a run writes new files
  }
  int List(const std::string& pattern, std::vector<DirEntry>& entries) override;
  long long FreeBytes() override { return inner_.FreeBytes(); }
  std::string WorkingDirectory() override { return inner_.WorkingDirectory(); }

 private:
  Disk& inner_;
  FaultPlan& plan_;
};

// Ports whose jobs are kept in memory, each port's jobs one after the other.
class MemoryPorts : public DeviceHub {
 public:
  std::unique_ptr<ByteChannel> OpenPort(const std::string& port, int& error) override;
  std::map<std::string, std::string> received;  // bytes by port, Write by Write
};

class FaultPorts : public DeviceHub {
 public:
  FaultPorts(DeviceHub& inner, FaultPlan& plan) : inner_(inner), plan_(plan) {}
  std::unique_ptr<ByteChannel> OpenPort(const std::string& port, int& error) override;

 private:
  DeviceHub& inner_;
  FaultPlan& plan_;
};

// Every file of the working directory by name, with its bytes.
std::map<std::string, std::string> DirectoryContents();

}  // namespace q2::test
