#include "tools/tool_command.h"

#include <CLI/CLI.hpp>
#include <string>

namespace q2::tools {

bool IsToolName(std::string_view arg, std::span<const ToolCommand> commands) {
  for (const ToolCommand& command : commands)
    if (arg == command.name) return true;
  return false;
}

int RunTool(int argc, const char* const* argv, std::span<const ToolCommand> commands,
            ToolStreams& streams) {
  CLI::App app{"quorbel2: survey reduction and deed tools", "quorbel2"};
  app.require_subcommand(1, 1);
  ToolAction chosen;
  for (const ToolCommand& row : commands) {
    CLI::App* command = app.add_subcommand(row.name, row.summary);
    ToolAction action = row.attach(*command);
    command->callback([&chosen, action] { chosen = action; });
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, streams.out, streams.err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, streams.out, streams.err);
  } catch (const CLI::ParseError& e) {
    app.exit(e, streams.out, streams.err);
    return kToolUsage;
  }
  return chosen ? chosen(streams) : kToolUsage;
}

}  // namespace q2::tools
