// What every tool does with the file it reads: the refusal or the warnings on the error
// stream, --strict (a warning refuses the file) and --tract N (one tract of several).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "deed/refusal.h"
#include "tools/tool_command.h"

namespace CLI {
class App;
}

namespace q2::tools {

struct TractChoice {
  int tract = 0;        // --tract N: the Nth tract of the file (1-based); 0 for all
  bool strict = false;  // --strict: a warning refuses the file
};

// Declares --tract and --strict on `command`, bound to `choice`.
void AddTractChoice(CLI::App& command, TractChoice& choice);

// Why `file` is not taken: "FILE: refused by --strict: N warning(s)", and "--tract N: FILE
// holds M tract(s)" for a file of `count` tracts, fewer than N.
std::string StrictRefusalText(const std::string& file, std::size_t warnings);
std::string TractMissingText(int tract, const std::string& file, std::size_t count);

// Reads `file` (a survey file or a deed description) for the tool named `tool`:
// - refused: prints "quorbel2 TOOL: FILE:LINE:COLUMN: expected ..." and gives kToolBadInput;
// - read: prints each warning, "quorbel2 TOOL: FILE:LINE:COLUMN: warning: ..."; with --strict
//   and any warning, then prints "quorbel2 TOOL: FILE: refused by --strict: N warning(s)" and
//   gives kToolBadInput;
// - with --tract N, keeps that tract alone (an exception keeps its `exceptFrom` only when the
//   tract it is taken out of is kept too); a file with fewer tracts gives kToolUsage with
//   "quorbel2 TOOL: --tract N: FILE holds M tract(s)".
// Returns the reading when the tool may go on (`status` untouched), else nothing.
std::optional<deed::TractReading> ReadChosenTracts(std::string_view tool, const std::string& file,
                                                   const TractChoice& choice, ToolStreams& s,
                                                   int& status);

}  // namespace q2::tools
