// Whole files for the command-line tools, which take any path the user names (the
// interactive program keeps to its working directory through Disk).
#pragma once
#include <string>
#include <string_view>

namespace q2 {

// The most bytes a tool reads from one input file.
inline constexpr long long kLargestToolInput = 16LL * 1024 * 1024;

// Reads the whole of `path` into `bytes`. Returns false with a one-line reason in `error`
// ("cannot open NAME: No such file or directory", "NAME is a directory", "NAME is larger
// than 16 MiB") and leaves `bytes` empty.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes `bytes` to a temporary file beside `path` and renames it over `path` only when every
// byte is on disk, so a failure leaves an earlier file as it was. Returns false with a
// one-line reason in `error`; no temporary file is left behind.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// True when `a` and `b` both name an existing file and it is the same one (the same device and
// inode, however the paths are spelled: links, "./", another folder name). False otherwise.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace q2
