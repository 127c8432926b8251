#include "platform/shipped_files.h"

#include "platform/program_location.h"
#include "platform/tool_files.h"

namespace q2 {

bool ReadShippedFile(const std::string& folder, const std::string& name, std::string& bytes,
                     std::string& error) {
  std::string program = InstalledProgramDirectory();
  if (program.empty()) {
    error = "cannot find " + folder + "/" + name + ": the program's folder is unknown";
    return false;
  }
  return ReadWholeFile(program + "/" + folder + "/" + name, bytes, error);
}

}  // namespace q2
