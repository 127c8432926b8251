#include "doubles/test_doubles.h"

#include "platform/dos_errors.h"

namespace q2::test {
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
  if (it == files.end()) return kFileNotFound;
  contents = it->second;
  return 0;
}

int MemoryDisk::CheckReadable(const std::string& name) {
  return files.count(name) ? 0 : kFileNotFound;
}

int MemoryDisk::WriteReplacing(const std::string& name, std::string_view contents) {
  files[name] = std::string(contents);
  return 0;
}

int MemoryDisk::WriteNew(const std::string& name, std::string_view contents) {
  return files.emplace(name, std::string(contents)).second ? 0 : kFileAlreadyExists;
}

int MemoryDisk::List(const std::string&, std::vector<DirEntry>& entries) {
  entries.clear();
  for (const auto& [name, contents] : files) entries.push_back({name, name, false});
  return entries.empty() ? kFileNotFound : 0;
}

std::unique_ptr<ByteChannel> SinkDevices::OpenPort(const std::string&, int& error) {
  error = 0;
  return std::make_unique<SinkChannel>();
}

}  // namespace q2::test
