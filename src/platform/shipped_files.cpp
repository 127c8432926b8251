#include "platform/shipped_files.h"

#include <sys/stat.h>

#include "platform/program_location.h"
#include "platform/tool_files.h"

namespace q2 {

std::vector<std::string> ShippedFilePaths(const std::string& folder, const std::string& name) {
  std::string program = InstalledProgramDirectory();
  if (program.empty()) return {};
  return {program + "/" + folder + "/" + name,
          program + "/../share/quorbel2/" + folder + "/" + name};
}

bool ReadShippedFile(const std::string& folder, const std::string& name, std::string& bytes,
                     std::string& error) {
  std::vector<std::string> paths = ShippedFilePaths(folder, name);
  if (paths.empty()) {
    error = "cannot find " + folder + "/" + name + ": the program's folder is unknown";
    return false;
  }
  for (const std::string& path : paths) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return ReadWholeFile(path, bytes, error);
  }
  return ReadWholeFile(paths.front(), bytes, error);
}

}  // namespace q2
