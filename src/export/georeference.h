// Where an export puts the beginning corner on the earth, as the command line gives it.
#pragma once
#include <string>
#include <string_view>

namespace q2::exports {

struct Georeference {
  enum class Kind {
    kLocal,      // none: plane feet from the beginning corner, in no coordinate system
    kOrigin,     // the corner at latitude, longitude on WGS84
    kProjected,  // the corner at east, north in the projected system `crs`
  };
  Kind kind = Kind::kLocal;
  double latitude = 0;   // kOrigin: degrees, north positive, -90..90 (WGS84)
  double longitude = 0;  // kOrigin: degrees, east positive, -180..180
  std::string crs;       // kProjected: "EPSG:26913" (an authority, a colon, a number)
  double east = 0;       // kProjected: the corner in the system's own unit (metres, US feet)
  double north = 0;
};

// Reads "E,N": two finite decimal numbers, easting then northing. False with a reason.
bool ReadEastNorth(std::string_view text, double& east, double& north, std::string& error);

// Reads a coordinate system name, "EPSG:NNNN" or "ESRI:NNNN" (authority in either case, 1 to 9
// digits), into `crs` with the authority upper-cased ("EPSG:26913"). Nothing else is taken, so the
// name never reaches the coordinate library as a file name or a definition. False with a reason.
bool ReadCrsName(std::string_view text, std::string& crs, std::string& error);

}  // namespace q2::exports
