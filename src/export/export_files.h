// Putting an export on disk: the GIS module loaded on first use for the formats GDAL writes,
// the Survex text for .svx, every file written atomically beside the output's name, and never
// over the input.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "export/export_features.h"
#include "export/export_formats.h"
#include "export/georeference.h"
#include "export/gis_module.h"
#include "tract/tract.h"

namespace q2::exports {

// Why an export failed.
enum class ExportFailure {
  kNone,
  kGeoreference,  // the format cannot hold the coordinates asked for, or the corner cannot be
                  // placed (an unknown or unsuitable system): the command line is at fault
  kTract,         // the tract cannot be laid on the earth as asked (it reaches past the far
                  // side of the earth from its beginning corner): the file is at fault
  kWriting,       // the module cannot be loaded, the driver failed, or a file cannot be
                  // written (or would be the input)
};

struct ExportResult {
  ExportFailure failure = ExportFailure::kNone;
  std::string error;               // one line when failure is not kNone
  std::vector<std::string> paths;  // every file written, as named
  CornerPlacement placement;       // filled when georeferenced
  bool placed = false;
  std::size_t stations = 0;  // what the export holds
  std::size_t calls = 0;
  std::vector<TractFeature> tracts;   // a polygon for each tract whose calls close
  std::vector<std::string> warnings;  // one line each: what the format could not keep whole
};

// Places the corner of `where` (kOrigin or kProjected) through the GIS module. False with a
// one-line reason in `error`, and `failure` kGeoreference (the system or corner is at fault)
// or kWriting (the module cannot be loaded).
bool LocateCorner(const Georeference& where, CornerPlacement& placement, ExportFailure& failure,
                  std::string& error);

// True when `format` can hold the coordinates of `where`; false with a one-line reason
// ("GeoJSON holds longitude and latitude: place the beginning corner with ...").
bool FormatTakes(const ExportFormat& format, const Georeference& where, std::string& error);

// Exports every tract of `tracts` (their plane turned `rotation` degrees clockwise; see
// BuildFeatures for how several are laid) in `format` to `path`, read
// from `input` (which is never written over). A Shapefile's layers go beside `path` as
// STEM_stations.shp, STEM_calls.shp, STEM_tract.shp with their .shx, .dbf, .prj and .cpg.
// Nothing is written when any file would be the input or the export fails before writing.
// Placed on the earth, a tract that reaches past the far side of it from its beginning corner
// is refused (kTract) and one whose plane the earth stretches is warned (ReachOnTheEarth).
// A format that GDAL writes lets the tracts' calls, ties and witnesses go once their features
// are made (their headers stay, for the report), so that a large description is not held
// twice over while it is written.
ExportResult Export(std::vector<tract::Tract>& tracts, double rotation, const Georeference& where,
                    const ExportFormat& format, const std::string& path, const std::string& input);

}  // namespace q2::exports
