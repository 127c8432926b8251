// The table of `quorbel2 NAME`: every command-line tool and the deed desk, the one place that
// sees all of them. Adding a tool is one row here and the file that defines its attach
// function.
#pragma once
#include <span>

#include "tools/tool_command.h"

namespace q2::cli {

// Every tool, in the order `--help` lists them.
std::span<const tools::ToolCommand> ToolCommands();

}  // namespace q2::cli
