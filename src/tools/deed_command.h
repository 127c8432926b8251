// `quorbel2 deed DESCRIPTION [-o SURVEY.QRB]`: a deed description (or a survey file) echoed
// call by call as it was understood, and written as a survey file the interactive program
// reads.
#pragma once
#include "tools/tool_command.h"

namespace q2::tools {

// Prints, on `out`, the echo of the tract (deed::EchoListing); with -o, writes it as a survey
// file in the TOLBERN dialect (deed::ShotsFromTract) and says so. Statuses: kToolBadInput
// for a description that cannot be read (its refusal "FILE:LINE:COLUMN: expected ..." on
// `err`), kToolUsage when -o names the description itself, kToolCannotWrite for a tract
// that a survey file cannot hold (more than 98 calls) or a file that cannot be written (the
// earlier file is then left as it was).
ToolAction AttachDeed(CLI::App& command);

}  // namespace q2::tools
