#include "export/export_formats.h"

#include <cctype>

#include "tract/notation.h"

namespace q2::exports {

namespace {

using enum FormatCoordinates;
using enum FormatLayout;

// GeoJSON: RFC 7946 (WGS84, no crs member, outer rings counter-clockwise: a layer option)
// with coordinates to 1e-9 degree, a tenth of a millimetre. KML: the name and remark fill a
// placemark's name and description. GPX: stations are waypoints, calls routes, the boundary a
// track; texts go in GPX's own name, desc (bearing, distance and curve), cmt (remark) and type
// (kind), numbers as extensions. Shapefile: a dBase text field holds 254 bytes. CSV: geometry as
// WKT text in one file. DXF: the "Layer" field names the drawing layer and the station names are
// text; bearings and distances do not survive (DXF entities have no such fields).
constexpr std::array kFormats = {
    ExportFormat{"geojson",
                 "GeoJSON",
                 "GeoJSON",
                 ".geojson",
                 kGeographic,
                 kOneLayer,
                 false,
                 false,
                 {nullptr},
                 {"RFC7946=YES", "COORDINATE_PRECISION=9", nullptr}},
    ExportFormat{"kml",
                 "KML",
                 "KML",
                 ".kml",
                 kGeographic,
                 kLayers,
                 false,
                 false,
                 {"NameField=name", "DescriptionField=remark", nullptr},
                 {nullptr}},
    ExportFormat{
        "gpkg", "GeoPackage", "GPKG", ".gpkg", kAny, kLayers, false, false, {nullptr}, {nullptr}},
    ExportFormat{"shp",
                 "Shapefile",
                 "ESRI Shapefile",
                 ".shp",
                 kAny,
                 kLayerFiles,
                 false,
                 false,
                 {nullptr},
                 {"ENCODING=UTF-8", nullptr},
                 254},
    ExportFormat{"dxf",
                 "DXF",
                 "DXF",
                 ".dxf",
                 kPlane,
                 kOneLayer,
                 false,
                 true,
                 {nullptr},
                 {nullptr},
                 0,
                 false,
                 true},
    ExportFormat{"gpx",
                 "GPX",
                 "GPX",
                 ".gpx",
                 kGeographic,
                 kLayers,
                 true,
                 false,
                 {"GPX_USE_EXTENSIONS=YES", nullptr},
                 {nullptr},
                 0,
                 true},
    ExportFormat{"csv",
                 "CSV",
                 "CSV",
                 ".csv",
                 kAny,
                 kOneLayer,
                 false,
                 false,
                 {nullptr},
                 {"GEOMETRY=AS_WKT", nullptr}},
    ExportFormat{
        "svx", "Survex", nullptr, ".svx", kAny, kOneLayer, false, false, {nullptr}, {nullptr}},
};

}  // namespace

std::span<const ExportFormat> ExportFormats() {
  return kFormats;
}

const ExportFormat* ExportFormatNamed(std::string_view key) {
  for (const ExportFormat& format : kFormats)
    if (tract::SameLetters(key, format.key)) return &format;
  return nullptr;
}

const ExportFormat* ExportFormatOfPath(std::string_view path) {
  for (const ExportFormat& format : kFormats) {
    std::string_view extension = format.extension;
    if (path.size() > extension.size() &&
        tract::SameLetters(path.substr(path.size() - extension.size()), extension))
      return &format;
  }
  return nullptr;
}

}  // namespace q2::exports
