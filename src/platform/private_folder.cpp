#include "platform/private_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace q2 {

std::optional<PrivateFolder> PrivateFolder::Make(std::string& error) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorbel2-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) {
    error = "cannot make a temporary folder in " + pattern + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return PrivateFolder(std::string(name.data()));
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : path_(std::move(other.path_)) {
  other.path_.clear();
}

bool PrivateFolder::MakeSubfolder(const std::string& sub, std::string& error) const {
  if (::mkdir((path_ + "/" + sub).c_str(), 0700) == 0) return true;
  error = "cannot make a folder in " + path_ + ": " + std::strerror(errno);
  return false;
}

std::vector<std::string> PrivateFolder::FilesIn(const std::string& sub) const {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(path_ + "/" + sub, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file(error) && !it->is_symlink(error))
      names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  std::error_code ignored;  // nothing to be done about a folder that will not go
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace q2
