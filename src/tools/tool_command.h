// The command-line tools: `quorbel2 NAME [options] [files]`, one row of a table of commands a
// tool. Each tool reads its inputs, writes its report on `out` and its complaints on `err`,
// and never changes an input file.
#pragma once
#include <functional>
#include <ostream>
#include <span>
#include <string_view>

namespace CLI {
class App;
}

namespace q2::tools {

// Exit statuses of every tool.
inline constexpr int kToolDone = 0;          // done; for a verdict, the verdict is "accept"
inline constexpr int kToolVerdictFails = 1;  // done, and the verdict asked for is "reject"
inline constexpr int kToolUsage = 2;         // the command line is wrong (usage on err)
inline constexpr int kToolBadInput = 3;      // an input file cannot be read or understood
inline constexpr int kToolCannotWrite = 4;   // an output file cannot be written

struct ToolStreams {
  std::ostream& out;
  std::ostream& err;
};

// What a tool does once its command line has been parsed; returns an exit status above.
using ToolAction = std::function<int(ToolStreams&)>;

struct ToolCommand {
  const char* name;     // the subcommand, "close"
  const char* summary;  // one line for `quorbel2 --help`
  // Declares the subcommand's options and arguments on `command` and returns the action,
  // which reads the values the parse left in the variables it bound.
  ToolAction (*attach)(CLI::App& command);
};

// True when `arg` (the first argument after the program name) names one of `commands`.
bool IsToolName(std::string_view arg, std::span<const ToolCommand> commands);

// Runs `quorbel2 NAME ...` (argv[1] names one of `commands`): parses the line with CLI11,
// prints the usage for --help (status 0) or a wrong line (status kToolUsage), and runs the
// tool.
int RunTool(int argc, const char* const* argv, std::span<const ToolCommand> commands,
            ToolStreams& streams);

}  // namespace q2::tools
