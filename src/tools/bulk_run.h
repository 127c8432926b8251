// Many files at once: `quorbel2 close FILES... --jsonl` and `quorbel2 reduce FILES...
// --jsonl`. Every file is read and worked on by a pool of threads (one per core unless
// asked), and its JSON lines are written in the order of the files, one line per tract; a
// file that cannot be read gets a line with its refusal. A progress line shows on standard
// error when that is a terminal, and a summary follows at the end.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "deed/refusal.h"
#include "tools/tool_command.h"
#include "tools/tract_choice.h"

namespace q2::tools {

// What one file gave.
struct FileOutcome {
  std::string lines;  // its JSON lines, each ended by "\n"
  bool read = false;  // false: the file was refused (its one line says why)
  int tracts = 0;     // the tracts worked on
  int rejected = 0;   // of them, those whose verdict is "reject"
  int failed = 0;     // of them, those that could not be worked on (a line says why)
};

// Works on one file; called on many threads at once, each with a work of its own.
using FileWork = std::function<FileOutcome(const std::string& file)>;
// Makes the work of one thread (so that each holds its own models and caches).
using WorkMaker = std::function<FileWork()>;

// Runs `make`'s work on every one of `files` with `threads` threads (0: one per core), the
// lines on `streams.out` in the order of `files`, the summary on `streams.err` after `tool`
// ("quorbel2 close: 100000 files, all read; 100000 tracts, 12 rejected; 41250 files a
// second on 15 threads"). Returns kToolBadInput when a file was not read or a tract could
// not be worked on, else kToolVerdictFails when a verdict was "reject", else kToolDone.
int RunBulk(const std::vector<std::string>& files, unsigned threads, const WorkMaker& make,
            const char* tool, ToolStreams& streams);

// The line of tract `tract` (0-based) of a file of `tracts`: `json` (the tool's JSON object
// of that tract alone) on one line, with "tract" (1-based) when the file has several, and the
// reader's `warnings` as "warnings" ([{"line", "column", "message"}]) unless the object has
// them; a "tracts" member (the document's list of its tracts, here the one) is left out.
std::string TractLine(const std::string& json, std::size_t tract, std::size_t tracts,
                      const std::vector<deed::Warning>& warnings);
// The line of a tract that could not be worked on: {"file", "tract", "error"}.
std::string TractFailedLine(const std::string& file, std::size_t tract, const std::string& why);
// What a bulk run does with one tract of a file: adds its line (TractLine or
// TractFailedLine) and its counts to `outcome`. `k` is the tract's index in `reading`.
using TractWork =
    std::function<void(deed::TractReading& reading, std::size_t k, FileOutcome& outcome)>;

// Reads `file` and runs `work` on each of its tracts (the one --tract N names, when given),
// counted; a file that cannot be read gets the one line {"file": FILE, "error": its refusal}
// and is not read, and so does one that --strict refuses ("FILE: refused by --strict: 2
// warnings") or that holds fewer tracts than --tract N ("--tract 3: FILE holds 2 tracts").
FileOutcome EachTract(const std::string& file, const TractChoice& choice, const TractWork& work);

}  // namespace q2::tools
