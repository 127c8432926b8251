// The formats `quorbel2 export` writes: one row a format. Every row but Survex is written by
// GDAL/OGR through one code path, which the row steers.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace q2::exports {

// Which coordinates a format can hold.
enum class FormatCoordinates {
  kGeographic,  // longitude and latitude on WGS84 only: needs a georeference
  kPlane,       // plane coordinates only: local feet, or a projected system
  kAny,         // local feet, WGS84 longitude and latitude, or a projected system
};

// How the features are laid out in layers.
enum class FormatLayout {
  kOneLayer,    // one layer for everything, a "kind" field telling stations, calls and tract
  kLayers,      // layers "stations", "calls" and "tract" in one file
  kLayerFiles,  // one file set per layer, named STEM_stations.EXT, STEM_calls.EXT, ...
};

struct ExportFormat {
  const char* key;        // what --to takes: "geojson"
  const char* name;       // "GeoJSON"
  const char* driver;     // the GDAL driver's short name; nullptr when written by hand
  const char* extension;  // ".geojson"; also how the format is told from an output name
  FormatCoordinates coordinates;
  FormatLayout layout;
  bool polygonAsTrack;  // the tract's boundary goes as a closed line (formats without polygons)
  bool fixedFields;     // the driver keeps its own fields only; others are left out, and
                        // the station names are written as text beside the points
  std::array<const char*, 4> datasetOptions;  // GDAL creation options, nullptr after the last
  std::array<const char*, 4> layerOptions;    // GDAL layer creation options, likewise
  std::size_t longestText = 0;  // bytes a text field holds (0: any length); a longer text is cut
  bool textInStandardFields = false;  // the reader takes any extension field whose values begin
                                      // with a number for a number: texts go in the format's
                                      // own text fields (GPX name, desc, cmt, type), only
                                      // numbers in fields of ours
  bool bulgedArcs = false;            // a curve's call is its chord with the bulge of its arc (DXF)
};

// Every format, in the order `--help` lists them.
std::span<const ExportFormat> ExportFormats();

// The row whose key is `key` (either case); nullptr when none.
const ExportFormat* ExportFormatNamed(std::string_view key);

// The row whose extension ends `path` (either case); nullptr when none.
const ExportFormat* ExportFormatOfPath(std::string_view path);

}  // namespace q2::exports
