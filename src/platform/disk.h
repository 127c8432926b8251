// Files in the working directory, with failures reported as the program's error numbers
// (53 file not found, 61 disk full, 70 permission denied, 76 path not found, ...).
// Disk is an interface so that tests can make any call fail.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace q2 {

// The most bytes ReadFile takes in: a larger (or still growing) file is refused, so that it
// can neither exhaust the memory nor keep the program reading.
inline constexpr long long kLargestReadableFile = 16LL * 1024 * 1024;

// The program's error number for a C library errno value (one table, in disk.cpp).
int ErrorNumberOfErrno(int err);

// The error number of a failed open of `path` with `err`: as ErrorNumberOfErrno, except that
// a missing file in a missing folder is a lost path (76), as DOS reports it, not 53.
int PathErrorNumber(const std::string& path, int err);

struct DirEntry {
  std::string shownName;  // 8.3 form: name part of at most 8 characters, point, extension
  std::string realName;   // the name on disk, which picking the shown name opens
  bool directory = false;
};

class Disk {
 public:
  virtual ~Disk() = default;

  // The name as it exists on disk: the name itself when it exists, else the first entry of
  // its directory that matches it without regard to case, else the entry whose 8.3 alias
  // (as List shows it) it is, else the name unchanged.
  virtual std::string Resolve(const std::string& name) = 0;
  // Whole contents of a file into `contents`. Returns 0 or an error number: 53 no such
  // file, 76 no such directory (or a file used as one), 75 a directory, a device, or a file
  // of more than kLargestReadableFile bytes (no survey or parameter file comes near it).
  virtual int ReadFile(const std::string& name, std::string& contents) = 0;
  // 0 when the file can be opened for reading, otherwise the error number as ReadFile.
  virtual int CheckReadable(const std::string& name) = 0;
  // Writes `contents` to a temporary file beside `name` and renames it over `name` only when
  // every byte is on disk, so a failure leaves the old file as it was (and its permission
  // bits go to the new one). A symbolic link is saved through: the file it points to (to any
  // depth) is replaced, with the temporary file beside it, and the link stays. An existing
  // file whose permission bits do not let this user write it (write-protected, or another
  // user's) is refused with 70 and left as it is, also for the superuser; so is a device,
  // FIFO or socket (75), which is never unlinked or renamed over. Returns 0 or an error
  // number: 76 lost path (or links in a loop), 61 disk full, 70 permission denied, 75 a
  // directory or a device of that name, ...
  virtual int WriteReplacing(const std::string& name, std::string_view contents) = 0;
  // Writes `contents` to a new file `name`, never over an existing one: a name that exists
  // (as a file, a link, anything) is refused with 58 and left alone. A failure removes what
  // was written. Returns 0 or an error number as WriteReplacing.
  virtual int WriteNew(const std::string& name, std::string_view contents) = 0;
  // Entries of the directory part of `pattern` whose names (8.3 form or real) match its
  // wildcard part (* and ?, DOS style, case-insensitive), sorted by name, with ".." but
  // without "." and hidden names; an empty pattern lists everything. Names that do not fit
  // 8.3 show as aliases (LONGNA~1.QRB). Returns 0, or 53 when nothing matches, 76 when the
  // directory does not exist, or another error number.
  virtual int List(const std::string& pattern, std::vector<DirEntry>& entries) = 0;
  // Free bytes on the disk of the working directory.
  virtual long long FreeBytes() = 0;
  // The working directory as this system names it.
  virtual std::string WorkingDirectory() = 0;
};

// The disk of this machine, relative to the process's working directory.
class RealDisk : public Disk {
 public:
  std::string Resolve(const std::string& name) override;
  int ReadFile(const std::string& name, std::string& contents) override;
  int CheckReadable(const std::string& name) override;
  int WriteReplacing(const std::string& name, std::string_view contents) override;
  int WriteNew(const std::string& name, std::string_view contents) override;
  int List(const std::string& pattern, std::vector<DirEntry>& entries) override;
  long long FreeBytes() override;
  std::string WorkingDirectory() override;
};

}  // namespace q2
