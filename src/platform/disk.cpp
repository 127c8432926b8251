#include "platform/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/dos_errors.h"
#include "platform/file_replacement.h"

namespace q2 {
namespace {

struct ErrnoRow {
  int err;
  int number;
};

constexpr ErrnoRow kErrnoTable[] = {
    {ENOENT, kFileNotFound},
    {ENOTDIR, kPathNotFound},
    {ENOSPC, kDiskFull},
    {EDQUOT, kDiskFull},
    {EFBIG, kDiskFull},
    {EACCES, kPermissionDenied},
    {EPERM, kPermissionDenied},
    {EROFS, kPermissionDenied},
    {EMFILE, kTooManyFiles},
    {ENFILE, kTooManyFiles},
    {EISDIR, kPathFileAccessError},
    {EEXIST, kFileAlreadyExists},
    {ENAMETOOLONG, kBadFileName},
    {EINVAL, kBadFileName},
    {EIO, kDeviceIoError},
    {ENXIO, kDeviceUnavailable},
    {ENODEV, kDeviceUnavailable},
    {EBUSY, kPathFileAccessError},
    {ETXTBSY, kPathFileAccessError},
    {EPIPE, kDeviceFault},
    {ETIMEDOUT, kDeviceTimeout},
    {ELOOP, kPathNotFound},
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

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Splits a name at its last point; "." and ".." and names beginning with a point have none.
void SplitExtension(const std::string& name, std::string& stem, std::string& ext) {
  auto dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) {
    stem = name;
    ext.clear();
  } else {
    stem = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

// A character that an 8.3 form may not hold: a blank, or a control code, which would act on
// the screen instead of showing.
bool Unfit(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

bool FitsShortForm(const std::string& name) {
  if (name == "." || name == "..") return true;
  std::string stem, ext;
  SplitExtension(name, stem, ext);
  return !stem.empty() && stem.size() <= 8 && ext.size() <= 3 &&
         stem.find('.') == std::string::npos && std::none_of(name.begin(), name.end(), Unfit);
}

// The alias of a name that does not fit 8.3: up to six of its characters (points, blanks and
// control codes left out), "~" and the first count that no other shown name has, and three
// characters of its extension, all upper case.
std::string Alias(const std::string& real, std::vector<std::string>& taken) {
  std::string stem, ext;
  SplitExtension(real, stem, ext);
  std::string clean;
  for (char c : stem)
    if (c != '.' && !Unfit(c)) clean += c;
  std::string e;
  for (char c : ext)
    if (!Unfit(c) && e.size() < 3) e += c;
  e = Upper(e);
  for (int n = 1;; ++n) {
    std::string tail = "~" + std::to_string(n);
    std::string candidate = Upper(clean.substr(0, 8 - tail.size())) + tail;
    if (!e.empty()) candidate += "." + e;
    if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) {
      taken.push_back(candidate);
      return candidate;
    }
  }
}

// Every entry of a directory except "." and hidden names, sorted, each with its 8.3 form.
// Names that fit 8.3 show as they are; the others get aliases that no shown name has.
int ScanDirectory(const std::string& dir, std::vector<DirEntry>& entries) {
  entries.clear();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return errno == ENOENT ? kPathNotFound : ErrorNumberOfErrno(errno);
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == ".." || (!n.empty() && n[0] != '.')) names.push_back(n);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  std::vector<std::string> taken;
  for (const auto& n : names)
    if (FitsShortForm(n)) taken.push_back(Upper(n));
  for (const auto& n : names) {
    std::string full = dir == "." ? n : (dir == "/" ? "/" + n : dir + "/" + n);
    std::string shown = FitsShortForm(n) ? n : Alias(n, taken);
    entries.push_back({shown, full, IsDirectory(full)});
  }
  return 0;
}

// Opens a file for reading; directories and devices are refused (75), a FIFO never blocks.
int OpenForReading(const std::string& name, int& fd) {
  fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return PathErrorNumber(name, errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return kPathFileAccessError;
  }
  return 0;
}

// Writes every byte; returns 0 or the error number.
int WriteAll(int fd, std::string_view contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno != EINTR) return ErrorNumberOfErrno(errno);
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int ErrorNumberOfErrno(int err) {
  for (const auto& row : kErrnoTable) {
    if (row.err == err) return row.number;
  }
  return kDeviceIoError;
}

int PathErrorNumber(const std::string& path, int err) {
  if (err == ENOENT) {
    std::string dir, base;
    SplitPath(path, dir, base);
    if (!IsDirectory(dir)) return kPathNotFound;
  }
  return ErrorNumberOfErrno(err);
}

std::string RealDisk::Resolve(const std::string& name) {
  struct stat st;
  if (name.empty() || ::stat(name.c_str(), &st) == 0) return name;
  std::string dir, base;
  SplitPath(name, dir, base);
  std::vector<DirEntry> entries;
  if (ScanDirectory(dir, entries) != 0) return name;
  std::string want = Upper(base);
  const DirEntry* alias = nullptr;
  for (const auto& e : entries) {
    std::string real, realBase;
    SplitPath(e.realName, real, realBase);
    if (Upper(realBase) == want) return e.realName;
    if (!alias && Upper(e.shownName) == want) alias = &e;
  }
  return alias ? alias->realName : name;
}

int RealDisk::ReadFile(const std::string& name, std::string& contents) {
  int fd;
  if (int failure = OpenForReading(Resolve(name), fd)) return failure;
  contents.clear();
  struct stat st;
  int failure =
      ::fstat(fd, &st) == 0 && st.st_size > kLargestReadableFile ? kPathFileAccessError : 0;
  char buf[65536];
  while (!failure) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno != EINTR) failure = ErrorNumberOfErrno(errno);
      continue;
    }
    if (n == 0) break;
    if (static_cast<long long>(contents.size()) + n > kLargestReadableFile)
      failure = kPathFileAccessError;
    else
      contents.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (failure) contents.clear();
  return failure;
}

int RealDisk::CheckReadable(const std::string& name) {
  int fd;
  if (int failure = OpenForReading(Resolve(name), fd)) return failure;
  ::close(fd);
  return 0;
}

int RealDisk::WriteReplacing(const std::string& name, std::string_view contents) {
  if (name.empty() || name.back() == '/') return kBadFileName;
  FileSetReplacement replacement;
  if (replacement.Stage(Resolve(name), contents) && replacement.Commit()) return 0;
  const ReplaceFailure& failure = replacement.Failure();
  switch (failure.fault) {
    case ReplaceFault::kNotAFile:
    case ReplaceFault::kDirectory:
      return kPathFileAccessError;
    case ReplaceFault::kWriteProtected:
      return kPermissionDenied;
    case ReplaceFault::kLinkLoop:
      return kPathNotFound;
    case ReplaceFault::kNone:
    case ReplaceFault::kInterrupted:
      return kDeviceIoError;
    case ReplaceFault::kSystem:
      break;
  }
  return PathErrorNumber(failure.resolved.empty() ? name : failure.resolved, failure.err);
}

int RealDisk::WriteNew(const std::string& name, std::string_view contents) {
  if (name.empty()) return kBadFileName;
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return PathErrorNumber(name, errno);
  int failure = WriteAll(fd, contents);
  if (!failure && ::fsync(fd) != 0 && errno != EINVAL) failure = ErrorNumberOfErrno(errno);
  if (::close(fd) != 0 && !failure) failure = ErrorNumberOfErrno(errno);
  if (failure) ::unlink(name.c_str());
  return failure;
}

int RealDisk::List(const std::string& pattern, std::vector<DirEntry>& entries) {
  std::string dir, wild;
  SplitPath(pattern, dir, wild);
  if (wild.empty()) wild = "*";
  std::vector<DirEntry> all;
  entries.clear();
  if (int failure = ScanDirectory(dir, all)) return failure;
  for (auto& e : all) {
    std::string d, realBase;
    SplitPath(e.realName, d, realBase);
    if (WildMatch(wild, e.shownName) || WildMatch(wild, realBase)) entries.push_back(e);
  }
  return entries.empty() ? kFileNotFound : 0;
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
