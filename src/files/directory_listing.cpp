#include "files/directory_listing.h"

#include <vector>

#include "core/error_trap.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "platform/disk.h"

namespace q2 {
namespace {

constexpr int kNamesPerLine = 4;

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::string ListingField(const std::string& shownName, bool directory) {
  std::string stem = shownName, ext;
  auto dot = shownName.find_last_of('.');
  if (dot != std::string::npos && dot != 0 && shownName != "..") {
    stem = shownName.substr(0, dot);
    ext = shownName.substr(dot);
  }
  return Padded(stem, 8) + Padded(ext, 4) + (directory ? "<DIR> " : "      ");
}

int PrintListing(Program& p, const std::string& pattern) {
  Disk& disk = p.console.Files();
  SayLine(p, disk.WorkingDirectory());
  std::vector<DirEntry> entries;
  if (int failure = disk.List(pattern, entries)) return Trapped(p, failure);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Say(p, ListingField(entries[i].shownName, entries[i].directory));
    if (i % kNamesPerLine == kNamesPerLine - 1 || i + 1 == entries.size()) EndLine(p);
  }
  SayInteger(p, disk.FreeBytes());
  SayLine(p, "Bytes free");
  return 0;
}

}  // namespace q2
