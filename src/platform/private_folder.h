// A folder of the process's own under the system's temporary folder, readable by the user
// alone, removed with everything in it when the object ends.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace q2 {

class PrivateFolder {
 public:
  // Makes a new folder "quorbel2-XXXXXX" (mode 0700) in $TMPDIR, or /tmp when that is not set.
  // Empty, with a one-line reason in `error`, when it cannot be made.
  static std::optional<PrivateFolder> Make(std::string& error);

  PrivateFolder(PrivateFolder&& other) noexcept;
  PrivateFolder& operator=(PrivateFolder&& other) = delete;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder();  // removes the folder and all in it (links are removed, never followed)

  const std::string& path() const { return path_; }  // without a trailing "/"

  // Makes the subfolder `sub` (one name). False with a one-line reason in `error`.
  bool MakeSubfolder(const std::string& sub, std::string& error) const;

  // The names of the plain files in the folder's subfolder `sub` ("" for the folder itself),
  // sorted; empty when there is none or it cannot be listed.
  std::vector<std::string> FilesIn(const std::string& sub) const;

 private:
  explicit PrivateFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace q2
