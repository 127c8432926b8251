// Data files that ship with the program (the geomagnetic models): beside the program in a
// folder of their own, as the build leaves them, or in the data folder of an installation,
// PREFIX/share/quorbel2 beside PREFIX/bin.
#pragma once
#include <string>
#include <vector>

namespace q2 {

// The paths where the shipped file `folder/name` may be, in the order to try them:
// DIR/folder/name and DIR/../share/quorbel2/folder/name, DIR the running program's folder.
// Empty when the system does not tell where the program is.
std::vector<std::string> ShippedFilePaths(const std::string& folder, const std::string& name);

// Reads the first of ShippedFilePaths(folder, name) that exists, whole, into `bytes`.
// Returns false with a one-line reason in `error` (that of the first path when none
// exists, "cannot open DIR/geomag/IGRF13.shc: No such file or directory").
bool ReadShippedFile(const std::string& folder, const std::string& name, std::string& bytes,
                     std::string& error);

}  // namespace q2
