#include "fault_support.h"

#include <filesystem>

#include "test_support.h"

namespace q2::test {
namespace {

class MemoryChannel : public ByteChannel {
 public:
  explicit MemoryChannel(std::string& sink) : sink_(sink) {}
  int Write(std::string_view bytes) override {
    sink_ += bytes;
    return 0;
  }
  int Close() override { return 0; }

 private:
  std::string& sink_;
};

class FaultChannel : public ByteChannel {
 public:
  FaultChannel(std::unique_ptr<ByteChannel> inner, FaultPlan& plan)
      : inner_(std::move(inner)), plan_(plan) {}
  int Write(std::string_view bytes) override {
    if (int e = plan_.Next("Write " + std::to_string(bytes.size()))) return e;
    return inner_->Write(bytes);
  }
  int Close() override {
    int closed = inner_->Close();
    if (int e = plan_.Next("Close")) return e;
    return closed;
  }

 private:
  std::unique_ptr<ByteChannel> inner_;
  FaultPlan& plan_;
};

}  // namespace

int FaultPlan::Next(std::string_view what) {
  if (!armed) return 0;
  ++calls;
  trace.emplace_back(what);
  if (failAt == 0) return 0;
  return calls == failAt || (lasting && calls > failAt) ? error : 0;
}

int FaultDisk::ReadFile(const std::string& name, std::string& contents) {
  if (int e = plan_.Next("ReadFile " + name)) return e;
  return inner_.ReadFile(name, contents);
}

int FaultDisk::CheckReadable(const std::string& name) {
  if (int e = plan_.Next("CheckReadable " + name)) return e;
  return inner_.CheckReadable(name);
}

int FaultDisk::WriteReplacing(const std::string& name, std::string_view contents) {
  if (int e = plan_.Next("WriteReplacing " + name)) return e;
  return inner_.WriteReplacing(name, contents);
}

int FaultDisk::List(const std::string& pattern, std::vector<DirEntry>& entries) {
  if (int e = plan_.Next("List " + pattern)) return e;
  return inner_.List(pattern, entries);
}

std::unique_ptr<ByteChannel> MemoryPorts::OpenPort(const std::string& port, int& error) {
  error = 0;
  return std::make_unique<MemoryChannel>(received[port]);
}

std::unique_ptr<ByteChannel> FaultPorts::OpenPort(const std::string& port, int& error) {
  if ((error = plan_.Next("OpenPort " + port))) return nullptr;
  auto channel = inner_.OpenPort(port, error);
  if (!channel) return nullptr;
  return std::make_unique<FaultChannel>(std::move(channel), plan_);
}

std::map<std::string, std::string> DirectoryContents() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = ReadBytes(entry.path().string());
  return files;
}

}  // namespace q2::test
