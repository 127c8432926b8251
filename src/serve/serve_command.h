// `quorbel2 serve [--port N] [--open] [--listen ADDR] [--time-limit SECONDS]`: the deed desk in
// the browser. Prints the address with its access token and serves until Ctrl-C (SIGINT),
// SIGTERM or a hang-up, then ends with status 0.
#pragma once
#include "tools/tool_command.h"

namespace q2::serve {

// Status kToolUsage for a port, address or time limit that cannot be used (the reason on err),
// kToolCannotWrite when the server cannot run.
tools::ToolAction AttachServe(CLI::App& command);

}  // namespace q2::serve
