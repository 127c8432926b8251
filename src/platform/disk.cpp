#include "platform/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

namespace q2 {
namespace {

struct ErrnoRow {
  int err;
  int number;
};

constexpr ErrnoRow kErrnoTable[] = {
    {ENOENT, 53},  {ENOTDIR, 76}, {ENOSPC, 61}, {EDQUOT, 61}, {EFBIG, 61},  {EACCES, 70},
    {EPERM, 70},   {EROFS, 70},   {EMFILE, 67}, {ENFILE, 67}, {EISDIR, 75}, {EEXIST, 58},
    {ENAMETOOLONG, 64}, {EINVAL, 64}, {EIO, 57}, {ENXIO, 68}, {ENODEV, 68}, {EBUSY, 75},
    {ETXTBSY, 75}, {EPIPE, 25},   {ETIMEDOUT, 24}, {ELOOP, 76},
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void SplitPath(const std::string& name, std::string& dir, std::string& base) {
  auto slash = name.find_last_of('/');
  if (slash == std::string::npos) {
    dir = ".";
    base = name;
  } else {
    dir = slash == 0 ? "/" : name.substr(0, slash);
    base = name.substr(slash + 1);
  }
}

// DOS wildcard match, without regard to case: * runs to the point or the end, ? is one char.
bool WildMatch(std::string_view pat, std::string_view text) {
  if (pat.empty()) return text.empty();
  if (pat[0] == '*') {
    for (std::size_t i = 0; i <= text.size(); ++i)
      if (WildMatch(pat.substr(1), text.substr(i))) return true;
    return false;
  }
  if (text.empty()) return false;
  if (pat[0] != '?' && std::toupper(static_cast<unsigned char>(pat[0])) !=
                           std::toupper(static_cast<unsigned char>(text[0])))
    return false;
  return WildMatch(pat.substr(1), text.substr(1));
}

// The 8.3 form of a name; longer names become their first six characters, "~" and a count.
std::string ShortName(const std::string& real, std::vector<std::string>& taken) {
  std::string stem = real, ext;
  auto dot = real.find_last_of('.');
  if (dot != std::string::npos && dot > 0) {
    stem = real.substr(0, dot);
    ext = real.substr(dot + 1);
  }
  if (real == "." || real == "..") return real;
  bool fits = stem.size() <= 8 && ext.size() <= 3 && stem.find('.') == std::string::npos &&
              stem.find(' ') == std::string::npos;
  if (fits) return ext.empty() ? stem : stem + "." + ext;
  std::string clean;
  for (char c : stem)
    if (c != '.' && c != ' ') clean += c;
  std::string e = Upper(ext.substr(0, 3));
  for (int n = 1; n < 1000; ++n) {
    std::string tail = "~" + std::to_string(n);
    std::string candidate = Upper(clean.substr(0, 8 - tail.size())) + tail;
    if (!e.empty()) candidate += "." + e;
    if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) {
      taken.push_back(candidate);
      return candidate;
    }
  }
  return real.substr(0, 8);
}

}  // namespace

int ErrorNumberOfErrno(int err) {
  for (const auto& row : kErrnoTable) {
    if (row.err == err) return row.number;
  }
  return 57;
}

std::string RealDisk::Resolve(const std::string& name) {
  struct stat st;
  if (name.empty() || ::stat(name.c_str(), &st) == 0) return name;
  std::string dir, base;
  SplitPath(name, dir, base);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return name;
  std::string found = name;
  std::string want = Upper(base);
  while (dirent* e = ::readdir(d)) {
    if (Upper(e->d_name) == want) {
      found = dir == "." && name.find('/') == std::string::npos ? e->d_name
                                                                : dir + "/" + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

int RealDisk::ReadFile(const std::string& name, std::string& contents) {
  std::string real = Resolve(name);
  int fd = ::open(real.c_str(), O_RDONLY);
  if (fd < 0) return ErrorNumberOfErrno(errno);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return 75;
  }
  contents.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = ErrorNumberOfErrno(errno);
      ::close(fd);
      return e;
    }
    if (n == 0) break;
    contents.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return 0;
}

int RealDisk::CheckReadable(const std::string& name) {
  std::string real = Resolve(name);
  int fd = ::open(real.c_str(), O_RDONLY);
  if (fd < 0) return ErrorNumberOfErrno(errno);
  struct stat st;
  int result = (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) ? 75 : 0;
  ::close(fd);
  return result;
}

int RealDisk::WriteReplacing(const std::string& name, std::string_view contents) {
  if (name.empty()) return 64;
  std::string real = Resolve(name);
  std::string dir, base;
  SplitPath(real, dir, base);
  if (base.empty()) return 64;
  std::random_device rd;
  std::string temp = (dir == "." ? std::string() : dir + "/") + "." + base + ".tmp" +
                     std::to_string(rd() % 1000000);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return ErrorNumberOfErrno(errno);
  std::size_t done = 0;
  int failure = 0;
  while (done < contents.size() && !failure) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno != EINTR) failure = ErrorNumberOfErrno(errno);
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (!failure && ::fsync(fd) != 0 && errno != EINVAL) failure = ErrorNumberOfErrno(errno);
  if (::close(fd) != 0 && !failure) failure = ErrorNumberOfErrno(errno);
  if (!failure && ::rename(temp.c_str(), real.c_str()) != 0) failure = ErrorNumberOfErrno(errno);
  if (failure) ::unlink(temp.c_str());
  return failure;
}

int RealDisk::List(const std::string& pattern, std::vector<DirEntry>& entries) {
  entries.clear();
  std::string dir, wild;
  SplitPath(pattern, dir, wild);
  if (wild.empty()) wild = "*";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return ErrorNumberOfErrno(errno);
  std::vector<std::pair<std::string, bool>> found;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || (!n.empty() && n[0] == '.' && n != "..")) continue;
    std::string full = dir == "." ? n : dir + "/" + n;
    struct stat st;
    bool isDir = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    found.emplace_back(n, isDir);
  }
  ::closedir(d);
  std::sort(found.begin(), found.end());
  std::vector<std::string> taken;
  for (const auto& [n, isDir] : found) {
    std::string shown = ShortName(n, taken);
    if (!WildMatch(wild, shown) && !WildMatch(wild, n)) continue;
    std::string full = dir == "." && pattern.find('/') == std::string::npos ? n : dir + "/" + n;
    entries.push_back({shown, full, isDir});
  }
  return entries.empty() ? 53 : 0;
}

long long RealDisk::FreeBytes() {
  struct statvfs vfs;
  if (::statvfs(".", &vfs) != 0) return 0;
  return static_cast<long long>(vfs.f_bavail) * static_cast<long long>(vfs.f_frsize);
}

std::string RealDisk::WorkingDirectory() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return ".";
  return buf;
}

}  // namespace q2
