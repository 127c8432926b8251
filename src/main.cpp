// quorbel2: the command line, the choice of backend, and the run.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/program.h"
#include "page/virtual_printer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/graphics_window.h"
#include "platform/headless_backend.h"
#include "platform/run_options.h"
#include "platform/terminal_backend.h"
#include "tools/tool_command.h"

namespace {

constexpr const char* kUsage =
    "usage: quorbel2 [--headless] [--adapter vga|ega|cga|olivetti|hercules|hercules-nodriver|"
    "text] [--snapshots DIR] [--port LPT1:=FILE|--port \"LPT1:=|command args\"]\n";

int Run(q2::Backend& backend, q2::PortMap& ports, q2::Adapter adapter) {
  q2::RealDisk disk;
  q2::SystemClock clock;
  q2::Console console(backend, disk, ports, clock, adapter);
  q2::Program program(console);
  return q2::RunProgram(program);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && q2::tools::IsToolName(argv[1])) {
    q2::tools::ToolStreams streams{std::cout, std::cerr};
    return q2::tools::RunTool(argc, argv, streams);
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  q2::RunOptions options;
  std::string error;
  if (!q2::ParseRunOptions(args, options, error)) {
    std::fprintf(stderr, "quorbel2: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  q2::PortMap ports;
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
    return Run(*backend, ports, adapter);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorbel2: %s\n", e.what());
    return 1;
  }
}
