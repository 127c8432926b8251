// quorbel2: the command line, the choice of backend, and the run.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "cli/tool_table.h"
#include "core/program.h"
#include "page/virtual_printer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/graphics_window.h"
#include "platform/headless_backend.h"
#include "platform/process_signals.h"
#include "platform/run_options.h"
#include "platform/terminal_backend.h"
#include "platform/tool_streams.h"
#include "tools/tool_command.h"

namespace {

constexpr const char* kUsage =
    "usage: quorbel2 [--headless] [--adapter vga|ega|cga|olivetti|hercules|hercules-nodriver|"
    "text] [--snapshots DIR] [--port LPT1:=FILE|--port \"LPT1:=|command args\"] "
    "[--port-timeout SECONDS]\n"
    "       quorbel2 --help | --version\n"
    "       quorbel2 TOOL [options] (quorbel2 TOOL --help)\n";

// The usage, what each option does, and the tools, for --help.
void PrintHelp() {
  std::printf("%s\n", kUsage);
  std::printf(
      "Reduces compass-and-tape survey data and plats land descriptions from their deed calls.\n"
      "Runs in the terminal when standard input is one, headless otherwise.\n\n"
      "  --headless             keys from standard input, the screen logged to standard output\n"
      "  --adapter NAME         the emulated display adapter (default vga)\n"
      "  --snapshots DIR        save the graphics screen as DIR/screen-NNN.png at each wait\n"
      "                         for a key (headless); DIR is made when it is missing\n"
      "  --port PORT:=TARGET    send a printer port (LPT1:, LPT2:, COM1:, COM2:) to a file,\n"
      "                         or to a command when TARGET begins with |\n"
      "  --port-timeout SECONDS how long a printer may take nothing before it has timed out\n"
      "                         (default 30)\n"
      "  --help, --version      this text; the program's name and version\n");
  if (!q2::cli::ToolCommands().empty()) std::printf("\nTools:\n");
  for (const auto& tool : q2::cli::ToolCommands())
    std::printf("  %-22s %s\n", tool.name, tool.summary);
}

q2::RunEnd Run(q2::Backend& backend, q2::PortMap& ports, q2::Adapter adapter) {
  q2::RealDisk disk;
  q2::SystemClock clock;
  q2::Console console(backend, disk, ports, clock, adapter);
  q2::Program program(console);
  return q2::RunToEnd(program);
}

// The one line on standard error about a rescue file, once the terminal is given back.
void TellRescue(const q2::Rescue& rescue) {
  if (!rescue.file.empty()) {
    std::fprintf(stderr, "quorbel2: the unsaved survey was written to %s\n", rescue.file.c_str());
  } else if (rescue.error != 0) {
    std::fprintf(stderr, "quorbel2: the unsaved survey could not be written (error %d)\n",
                 rescue.error);
  }
}

// Runs a tool with control characters shown visibly on both streams, and a failed write to
// standard output reported as the failure to write an output that it is.
int RunToolVisibly(int argc, char** argv) {
  q2::StandardOutputBuffer standardOutput;
  q2::VisibleControlsBuffer visibleOut(standardOutput);
  q2::VisibleControlsBuffer visibleErr(*std::cerr.rdbuf());
  std::ostream out(&visibleOut);
  std::ostream err(&visibleErr);
  q2::tools::ToolStreams streams{out, err};
  int status = q2::tools::RunTool(argc, argv, q2::cli::ToolCommands(), streams);
  visibleOut.Finish();
  std::string error;
  if (!standardOutput.Close(error)) {
    err << "quorbel2 " << argv[1] << ": " << error << "\n";
    status = q2::tools::kToolCannotWrite;
  }
  visibleErr.Finish();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  q2::KeepRunningOnWriteFailures();
  if (argc > 1 && q2::tools::IsToolName(argv[1], q2::cli::ToolCommands()))
    return RunToolVisibly(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  q2::RunOptions options;
  std::string error;
  if (!q2::ParseRunOptions(args, options, error)) {
    std::fprintf(stderr, "quorbel2: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    PrintHelp();
    return 0;
  }
  if (options.version) {
    std::printf("QUORBEL2 version %s, last modified %s\n", q2::kVersionText, q2::kLastChangeDate);
    return 0;
  }
  if (!options.snapshotDir.empty() && !q2::MakeSnapshotFolder(options.snapshotDir, error)) {
    std::fprintf(stderr, "quorbel2: %s\n", error.c_str());
    return 2;
  }
  q2::PortMap ports(options.portTimeoutMs);
  q2::page::VirtualPrinter virtualPrinter;  // ports mapped to FILE.pdf or FILE.png
  ports.SetEmulator(&virtualPrinter);
  for (const auto& assignment : options.ports) {
    if (!ports.Configure(assignment)) {
      std::fprintf(stderr, "quorbel2: bad port assignment %s\n%s", assignment.c_str(), kUsage);
      return 2;
    }
  }
  // The backend is made and destroyed inside the try, so that an exception gives the
  // terminal back before its message is written.
  // In a terminal, graphics go to a window on the display; without a display the adapter is
  // text, so that the map is drawn in characters.
  q2::RunEnd end;
  try {
    std::unique_ptr<q2::GraphicsWindow> window;
    std::unique_ptr<q2::Backend> backend;
    q2::Adapter adapter = options.adapter;
    if (options.headless || !::isatty(STDIN_FILENO)) {
      backend = std::make_unique<q2::HeadlessBackend>(STDIN_FILENO, stdout, options.snapshotDir);
    } else {
      window = q2::OpenGraphicsWindow();
      if (!window && !options.adapterGiven) adapter = q2::Adapter::kText;
      backend = std::make_unique<q2::TerminalBackend>(window.get());
    }
    end = Run(*backend, ports, adapter);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorbel2: %s\n", e.what());
    return 1;
  }
  TellRescue(end.rescue);
  if (end.signal != 0) q2::EndBySignal(end.signal);
  return end.status;
}
