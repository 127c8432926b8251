#include "platform/program_location.h"

#include <filesystem>
#include <system_error>

namespace q2 {

std::string InstalledProgramDirectory() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().string();
}

}  // namespace q2
