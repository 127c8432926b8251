// `quorbel2 export FILE --to FORMAT -o OUT`: a survey file or deed description as a file that
// GIS and CAD programs open (GeoJSON, KML, GeoPackage, Shapefile, DXF, GPX, CSV) or as Survex
// data, the beginning corner placed on the earth by --origin LAT,LON or --crs EPSG:NNNN
// --at E,N.
#pragma once
#include "tools/tool_command.h"

namespace q2::tools {

// Options: FILE; --to FORMAT (else told from OUT's extension); -o OUT; --origin LAT,LON or
// --crs EPSG:NNNN with --at E,N (the corner's easting and northing in that system's unit;
// here --at is not a place for the declination); --rotate DEG (a basis of bearings, degrees
// clockwise); --declination and --date as for the other deed tools, the place for the models
// being the placed corner when --date is given (else the tract's "Location:" line).
// Prints on `out` what it wrote:
//   Wrote lot.geojson (GeoJSON): 4 stations, 4 calls, the tract as a polygon of 6.2591 acres
//   Beginning corner 1 at 40.012346 N, 105.098765 W (WGS 84), from --origin
//   Declination: none
// with a grid line (system, convergence and scale factor at the corner) for --crs and a
// rotation line for --rotate. Statuses: kToolUsage for a wrong line (an unknown format, a
// georeference the format cannot hold, an unknown or unsuitable system, bad numbers),
// kToolBadInput for an input that cannot be read or understood, kToolCannotWrite when the
// GIS module cannot be loaded, the driver fails, a file cannot be written, or an output would
// be the input; the reason on `err`, and then nothing is left half written.
ToolAction AttachExport(CLI::App& command);

}  // namespace q2::tools
