// The options of a request to the deed desk, named as the command-line tools name them, and
// read from the request's JSON "options" object. Every value is a string as a user would type
// it on the command line; the tools' own readers judge it.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace q2::serve {

struct DeskOptions {
  std::string name = "description.txt";  // the description's file name (see SafeFileName)
  std::string units;        // ft, m, ch, ...; empty: feet in the closure, as written on the plat
  std::string angles;       // quadrant, azimuth, dms, decimal; empty as for units
  std::string method;       // compass, transit, crandall, least-squares; empty: compass
  std::string accept;       // 1:5000; empty: none
  std::string declination;  // 2°30' W; empty: the description's own, or from the place and date
  std::string at;           // LAT,LON of the declination
  std::string date;         // the date of the declination
  std::string scale;        // the plat's: 1in=100ft, 1:1200, fit; empty: fit
  std::string paper;        // letter, legal, tabloid, a4, a3; empty: letter
  std::string orientation;  // portrait, landscape, either; empty: either
  std::string dpi;          // of a PNG plat; empty: 300
  std::string origin;       // an export's beginning corner on WGS84: LAT,LON
  std::string crs;          // an export's projected system, EPSG:NNNN
  std::string corner;       // the corner's E,N in that system (the export's --at)
  std::string rotate;       // an export's turn of the bearings, degrees clockwise
};

// Reads `object` (absent, null or an object whose members are strings, or numbers for dpi and
// rotate, all optional) into `options`. False with a one-line reason in `error` for a member
// that is not known or not a string, or a string longer than 200 bytes.
bool ReadDeskOptions(const nlohmann::json& object, DeskOptions& options, std::string& error);

// Every option of `options` in one text, the same for the same options and different for
// different ones.
std::string OptionsKey(const DeskOptions& options);

// `name` made safe as a file name in a folder of the server's own: its last path component,
// with every character but letters (of any script, in UTF-8), digits, '.', '-', '_' and ' '
// replaced by '_' (a byte that is not UTF-8 too), at most 64 bytes (never a character cut),
// never beginning with '.' or '-'; "description.txt" when nothing is left.
std::string SafeFileName(const std::string& name);

}  // namespace q2::serve
