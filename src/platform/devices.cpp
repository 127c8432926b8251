#include "platform/devices.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "platform/disk.h"

extern char** environ;

namespace q2 {
namespace {

constexpr const char* kPorts[] = {"LPT1:", "LPT2:", "COM1:", "COM2:"};

// Error numbers of a printer channel differ from those of the disk in a few places.
int DeviceErrorOfErrno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 27;  // nowhere to put more paper
    case EPIPE:
      return 25;
    case EAGAIN:
    case ETIMEDOUT:
      return 24;
    default:
      return ErrorNumberOfErrno(err);
  }
}

int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return DeviceErrorOfErrno(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

class FileChannel : public ByteChannel {
 public:
  explicit FileChannel(int fd) : fd_(fd) {}
  ~FileChannel() override {
    if (fd_ >= 0) ::close(fd_);
  }
  int Write(std::string_view bytes) override { return fd_ < 0 ? 52 : WriteAll(fd_, bytes); }
  int Close() override {
    if (fd_ < 0) return 0;
    int result = ::close(fd_) == 0 ? 0 : DeviceErrorOfErrno(errno);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

class CommandChannel : public ByteChannel {
 public:
  CommandChannel(int fd, pid_t pid) : fd_(fd), pid_(pid) {}
  ~CommandChannel() override { Close(); }
  int Write(std::string_view bytes) override { return fd_ < 0 ? 52 : WriteAll(fd_, bytes); }
  int Close() override {
    if (fd_ < 0) return 0;
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 25;
  }

 private:
  int fd_;
  pid_t pid_;
};

std::vector<std::string> SplitWords(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

std::unique_ptr<ByteChannel> SpawnCommand(const std::string& command, int& error) {
  std::vector<std::string> words = SplitWords(command);
  if (words.empty()) {
    error = 68;
    return nullptr;
  }
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) {
    error = DeviceErrorOfErrno(errno);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[0], 0);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipefd[0]);
  if (rc != 0) {
    ::close(pipefd[1]);
    error = 68;
    return nullptr;
  }
  ::signal(SIGPIPE, SIG_IGN);  // a printer command that quits early is a device fault
  return std::make_unique<CommandChannel>(pipefd[1], pid);
}

}  // namespace

bool IsPrinterPort(std::string_view name) {
  for (const char* p : kPorts)
    if (name == p) return true;
  return false;
}

PortMap::PortMap() {
  for (const char* p : kPorts) {
    std::string file(p);
    file.pop_back();
    targets_[p] = file + ".PRN";
  }
}

bool PortMap::Configure(std::string_view assignment) {
  auto eq = assignment.find('=');
  if (eq == std::string_view::npos) return false;
  std::string port(assignment.substr(0, eq));
  for (char& c : port) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!port.empty() && port.back() != ':') port += ':';
  std::string target(assignment.substr(eq + 1));
  if (!IsPrinterPort(port) || target.empty()) return false;
  targets_[port] = target;
  return true;
}

std::string PortMap::TargetOf(const std::string& port) const {
  auto it = targets_.find(port);
  return it == targets_.end() ? std::string() : it->second;
}

std::unique_ptr<ByteChannel> PortMap::OpenPort(const std::string& port, int& error) {
  error = 0;
  auto it = targets_.find(port);
  if (it == targets_.end()) {
    error = 68;
    return nullptr;
  }
  const std::string& target = it->second;
  if (target[0] == '|') return SpawnCommand(target.substr(1), error);
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = DeviceErrorOfErrno(errno);
    return nullptr;
  }
  return std::make_unique<FileChannel>(fd);
}

}  // namespace q2
