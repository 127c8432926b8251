#include "cli/tool_table.h"

#include <array>

#include "serve/serve_command.h"
#include "tools/close_command.h"
#include "tools/declination_command.h"
#include "tools/deed_command.h"
#include "tools/export_command.h"
#include "tools/plat_command.h"
#include "tools/reduce_command.h"

namespace q2::cli {

using namespace tools;

std::span<const ToolCommand> ToolCommands() {
  static const std::array<ToolCommand, 7> kCommands = {{
      {"deed", "echo a deed description call by call, and write it as a survey file", AttachDeed},
      {"reduce", "station coordinates and calls of a survey file or a deed description",
       AttachReduce},
      {"close", "the closure, adjustment, area and blunders of a tract", AttachClose},
      {"plat", "draw a tract at a true scale as PDF, SVG or PNG", AttachPlat},
      {"declination", "the magnetic declination at a place and date", AttachDeclination},
      {"export", "the tract as GeoJSON, KML, GeoPackage, Shapefile, DXF, GPX, CSV or Survex",
       AttachExport},
      {"serve", "the deed desk in the browser: read, plat, close and export a description",
       serve::AttachServe},
  }};
  return kCommands;
}

}  // namespace q2::cli
