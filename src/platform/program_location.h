// Where the running program is installed, for the files that ship beside it.
#pragma once
#include <string>

namespace q2 {

// The directory of the running program's executable, without a trailing "/"; empty when the
// system does not tell.
std::string InstalledProgramDirectory();

}  // namespace q2
