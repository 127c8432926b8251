#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "app/fixed_tables.h"
#include "app/startup.h"

namespace q2::fuzz {
namespace {

class SinkChannel : public ByteChannel {
 public:
  int Write(std::string_view) override { return 0; }
  int Close() override { return 0; }
};

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string MemoryDisk::Resolve(const std::string& name) {
  if (files.count(name)) return name;
  for (const auto& [stored, contents] : files)
    if (Upper(stored) == Upper(name)) return stored;
  return name;
}

int MemoryDisk::ReadFile(const std::string& name, std::string& contents) {
  auto it = files.find(name);
  if (it == files.end()) return 53;
  contents = it->second;
  return 0;
}

int MemoryDisk::CheckReadable(const std::string& name) {
  return files.count(name) ? 0 : 53;
}

int MemoryDisk::WriteReplacing(const std::string& name, std::string_view contents) {
  files[name] = std::string(contents);
  return 0;
}

int MemoryDisk::WriteNew(const std::string& name, std::string_view contents) {
  return files.emplace(name, std::string(contents)).second ? 0 : 58;
}

int MemoryDisk::List(const std::string&, std::vector<DirEntry>& entries) {
  entries.clear();
  for (const auto& [name, contents] : files) entries.push_back({name, name, false});
  return entries.empty() ? 53 : 0;
}

std::unique_ptr<ByteChannel> SinkDevices::OpenPort(const std::string&, int& error) {
  error = 0;
  return std::make_unique<SinkChannel>();
}

FuzzRun::FuzzRun(std::string_view keys) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  // A pipe holds 64 KiB; the fuzz inputs are far shorter.
  if (::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
  ::close(fds[1]);
  input_ = fds[0];
  log_ = std::fopen("/dev/null", "w");
  backend_ = std::make_unique<HeadlessBackend>(input_, log_);
  console_ = std::make_unique<Console>(*backend_, disk, devices_, clock_, Adapter::kVga);
  program_ = std::make_unique<Program>(*console_);
}

FuzzRun::~FuzzRun() {
  program_.reset();
  console_.reset();
  backend_.reset();
  std::fclose(log_);
  ::close(input_);
}

int FuzzRun::Run() {
  return RunProgram(*program_);
}

FuzzProgram::FuzzProgram() : FuzzRun("") {
  LoadFixedTables(P());
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

}  // namespace q2::fuzz
