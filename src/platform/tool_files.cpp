#include "platform/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace q2 {
namespace {

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = Reason("cannot open", path);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && S_ISDIR(info.st_mode)) {
    error = path + " is a directory";
    ok = false;
  } else if (ok && !S_ISREG(info.st_mode)) {
    error = path + " is not a regular file";
    ok = false;
  }
  char buffer[65536];
  while (ok) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason("cannot read", path);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (static_cast<long long>(bytes.size()) + n > kLargestToolInput) {
      error = path + " is larger than 16 MiB";
      ok = false;
    } else {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  std::string slash =
      path.find('/') == std::string::npos ? "" : path.substr(0, path.rfind('/') + 1);
  std::string base = path.substr(slash.size());
  std::string temporary = slash + "." + base + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = Reason("cannot write", path);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) error = Reason("cannot write", path);
  struct stat old {};
  if (ok && ::stat(path.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else if (ok) {
    mode_t mask = ::umask(0);  // a new file gets the permissions any new file would
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  if (::close(fd) != 0 && ok) {
    error = Reason("cannot write", path);
    ok = false;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("cannot write", path);
    ok = false;
  }
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace q2
