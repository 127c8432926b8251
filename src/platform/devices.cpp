#include "platform/devices.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sstream>
#include <vector>

#include "platform/disk.h"
#include "platform/dos_errors.h"
#include "platform/process_signals.h"

extern char** environ;

namespace q2 {
namespace {

constexpr const char* kPorts[] = {"LPT1:", "LPT2:", "COM1:", "COM2:"};
constexpr int kOpenRetryMs = 10;  // a FIFO without a reader is tried again this often

// Error numbers of a printer channel differ from those of the disk in a few places.
int DeviceErrorOfErrno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return kOutOfPaper;  // nowhere to put more paper
    case EFBIG:
      return kDiskFull;  // the file-size limit of a port file: the disk's failure, not the paper's
    case EPIPE:
      return kDeviceFault;
    case EAGAIN:
    case ETIMEDOUT:
      return kDeviceTimeout;
    default:
      return ErrorNumberOfErrno(err);
  }
}

// Milliseconds left until `deadline`, 0 when it has passed.
int MsUntil(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Writes to a non-blocking descriptor; a target that takes nothing for `timeoutMs` is a
// device time-out (24). `ended`, when not -1, is a descriptor that becomes readable when
// the receiver has gone (a command's pidfd): the job is then lost, a device fault (25).
int WriteWithin(int fd, std::string_view bytes, int timeoutMs, int ended = -1) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return DeviceErrorOfErrno(errno);
    pollfd ready[2] = {{fd, POLLOUT, 0}, {ended, POLLIN, 0}};
    int r = ::poll(ready, ended >= 0 ? 2 : 1, timeoutMs);
    if (r == 0) return kDeviceTimeout;
    if (r < 0 && errno != EINTR) return DeviceErrorOfErrno(errno);
    if (r > 0 && ended >= 0 && (ready[1].revents & POLLIN) != 0) return kDeviceFault;
  }
  return 0;
}

// A missing file in a missing folder is a lost path (76), as for the disk.
int OpenFailureOf(const std::string& path, int err) {
  return err == ENOENT ? PathErrorNumber(path, err) : DeviceErrorOfErrno(err);
}

// Opens a port file for appending without ever blocking: a FIFO that nobody reads is tried
// again until `timeoutMs` has passed (then 24), and a device that would block on opening
// opens at once. Returns the descriptor, or -1 with `error` set.
int OpenFileWithin(const std::string& path, int timeoutMs, int& error) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd >= 0) return fd;
    if (errno == EINTR) continue;
    if (errno != ENXIO) {
      error = OpenFailureOf(path, errno);
      return -1;
    }
    // ENXIO: a FIFO without a reader (or a device without its line); a reader may yet come.
    int left = MsUntil(deadline);
    if (left == 0) {
      error = kDeviceTimeout;
      return -1;
    }
    ::poll(nullptr, 0, std::min(left, kOpenRetryMs));
  }
}

// A port file (or a FIFO, or a device): each job is appended; a write that cannot go on
// for the time-out is a device time-out.
class FileChannel : public ByteChannel {
 public:
  FileChannel(int fd, int timeoutMs) : fd_(fd), timeoutMs_(timeoutMs) {}
  ~FileChannel() override { Close(); }
  int Write(std::string_view bytes) override {
    return fd_ < 0 ? kBadFileNumber : WriteWithin(fd_, bytes, timeoutMs_);
  }
  int Close() override {
    if (fd_ < 0) return 0;
    int result = ::close(fd_) == 0 ? 0 : DeviceErrorOfErrno(errno);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
  int timeoutMs_;
};

// Waits up to `timeoutMs` for the command to end (through its pidfd when there is one); one
// that does not is killed. Returns true when it ended by itself, with its status.
bool ReapWithin(pid_t pid, int pidfd, int timeoutMs, int& status) {
  bool ended = true;
  if (pidfd >= 0) {
    pollfd done{pidfd, POLLIN, 0};
    int r;
    while ((r = ::poll(&done, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (r == 0) {
      ::kill(pid, SIGKILL);
      ended = false;
    }
  }
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ended;
}

// Bytes of the pipe that nobody has read.
int UnreadBytes(int fd) {
  int unread = 0;
  return ::ioctl(fd, FIONREAD, &unread) == 0 ? unread : 0;
}

// A command that receives the job on its standard input. The program keeps the pipe's
// reading end too, without reading from it, so that it can tell what the command left
// unread: only a command that took every byte and ended with status 0 has printed the job.
// One that ends before it has taken the job (|head -c 10, |true) is a device fault (25).
class CommandChannel : public ByteChannel {
 public:
  CommandChannel(int fd, int unread, pid_t pid, int timeoutMs)
      : fd_(fd),
        unread_(unread),
        pid_(pid),
        pidfd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))),
        timeoutMs_(timeoutMs) {}
  ~CommandChannel() override { Close(); }
  int Write(std::string_view bytes) override {
    return fd_ < 0 ? kBadFileNumber : WriteWithin(fd_, bytes, timeoutMs_, pidfd_);
  }
  int Close() override {
    if (fd_ < 0) return 0;
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    bool ended = ReapWithin(pid_, pidfd_, timeoutMs_, status);
    bool taken = UnreadBytes(unread_) == 0;
    ::close(unread_);
    if (pidfd_ >= 0) ::close(pidfd_);
    if (!ended) return kDeviceTimeout;
    return taken && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : kDeviceFault;
  }

 private:
  int fd_;
  int unread_;
  pid_t pid_;
  int pidfd_;
  int timeoutMs_;
};

std::vector<std::string> SplitWords(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Runs the command without a shell, the job on its standard input; what it prints goes
// nowhere, so it cannot disturb the screen.
std::unique_ptr<ByteChannel> SpawnCommand(const std::string& command, int timeoutMs, int& error) {
  std::vector<std::string> words = SplitWords(command);
  if (words.empty()) {
    error = kDeviceUnavailable;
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
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    error = kDeviceUnavailable;
    return nullptr;
  }
  ::fcntl(pipefd[1], F_SETFL, O_NONBLOCK);
  return std::make_unique<CommandChannel>(pipefd[1], pipefd[0], pid, timeoutMs);
}

// A job's bytes gathered into blocks on their way to the target, so that a picture sent a
// dot byte at a time costs one system call a block. A failure shows at the Write that sends
// the block, or at Close for the last one.
class BlockChannel : public ByteChannel {
 public:
  explicit BlockChannel(std::unique_ptr<ByteChannel> target) : target_(std::move(target)) {}
  int Write(std::string_view bytes) override {
    block_ += bytes;
    return block_.size() >= kBlockBytes ? Send() : 0;
  }
  int Close() override {
    int sent = Send();
    int closed = target_->Close();
    return sent != 0 ? sent : closed;
  }

 private:
  static constexpr std::size_t kBlockBytes = 4096;
  int Send() {
    int error = block_.empty() ? 0 : target_->Write(block_);
    block_.clear();
    return error;
  }
  std::unique_ptr<ByteChannel> target_;
  std::string block_;
};

// A job gathered whole for an emulated printer, printed when it ends. A job larger than any
// the program makes runs the printer out of paper.
class EmulatedChannel : public ByteChannel {
 public:
  EmulatedChannel(PrinterEmulator& emulator, const PrinterModel& model, std::string target)
      : emulator_(emulator), model_(model), target_(std::move(target)) {}
  int Write(std::string_view bytes) override {
    if (job_.size() + bytes.size() > kLargestJob) return kOutOfPaper;
    job_ += bytes;
    return 0;
  }
  int Close() override { return emulator_.PrintJob(job_, model_, target_); }

 private:
  static constexpr std::size_t kLargestJob = 16u * 1024 * 1024;
  PrinterEmulator& emulator_;
  PrinterModel model_;
  std::string target_;
  std::string job_;
};

std::unique_ptr<ByteChannel> OpenTarget(const std::string& target, int timeoutMs, int& error) {
  if (target[0] == '|') return SpawnCommand(target.substr(1), timeoutMs, error);
  int fd = OpenFileWithin(target, timeoutMs, error);
  if (fd < 0) return nullptr;
  return std::make_unique<FileChannel>(fd, timeoutMs);
}

}  // namespace

bool IsPrinterPort(std::string_view name) {
  for (const char* p : kPorts)
    if (name == p) return true;
  return false;
}

PortMap::PortMap(int timeoutMs) : timeoutMs_(timeoutMs) {
  KeepRunningOnWriteFailures();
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
    error = kDeviceUnavailable;
    return nullptr;
  }
  if (emulator_ && emulator_->Emulates(it->second))
    return std::make_unique<EmulatedChannel>(*emulator_, model_, it->second);
  std::unique_ptr<ByteChannel> channel = OpenTarget(it->second, timeoutMs_, error);
  if (!channel) return nullptr;
  return std::make_unique<BlockChannel>(std::move(channel));
}

}  // namespace q2
