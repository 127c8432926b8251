// A tract: the calls of a deed description or of a survey file, in double precision, for the
// command-line tools. The interactive program keeps its own single-precision shot table; a
// tract is made from that table or from a description and never changes either.
//
// Units throughout: angles in degrees, lengths in feet (the program's foot: one metre is
// 3937/1200 ft, as the metres row of the unit table), coordinates north and east in feet from
// the beginning corner.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace q2::tract {

inline constexpr double kFeetPerMetre = 3937.0 / 1200.0;

// A circular curve that a call follows from its start to its end. The call's azimuth and
// distance are those of the chord; the curve adds (right) or removes (left) the circular
// segment between arc and chord when the area is taken walking the tract clockwise.
struct Curve {
  bool right = true;  // bends to the right (clockwise) walking along the call
  double radius = 0;  // feet, > 0
  double delta = 0;   // central angle, degrees, 0 < delta < 360
  double arc = 0;     // arc length, feet: radius * delta in radians
  double chord = 0;   // chord length, feet: 2 radius sin(delta / 2)
};

// One call: a line (or a curve's chord) from one station to the next.
struct Call {
  std::string from;     // station the call starts at
  std::string to;       // station it ends at
  double azimuth = 0;   // degrees clockwise from north, 0 <= azimuth < 360, as written
                        // (before any declination), of the chord for a curve
  double distance = 0;  // feet, >= 0; the chord for a curve
  std::optional<Curve> curve;
  std::string bearingText;   // the bearing as written ("S 44°30'15\" E"), UTF-8; may be empty
  std::string distanceText;  // the distance as written ("12 chains 50 links"); may be empty
  std::string remark;        // the words around the call ("thence ... to a stone")
  int line = 0;              // where the call begins in its file, 1-based; 0 when unknown
  int column = 0;
};

// Where a declination came from, for the reports that state it.
struct Declination {
  double east = 0;     // degrees, east positive (the program's own setting is west positive)
  std::string source;  // "Declination: line", "--declination", "IGRF-13 at ...", ...
};

struct Tract {
  std::string file;      // the file it was read from, as named on the command line
  std::string title;     // "Title:" line, or the survey file's header remark
  std::string date;      // "Date:" line as written; empty when none
  std::string location;  // "Location:" line as written; empty when none
  std::string basis;     // "Basis of bearings:" line; empty when none
  std::optional<Declination> declination;  // applied to every azimuth when present
  std::string beginning;                   // the beginning corner; (0, 0)
  std::vector<Call> calls;
};

// A station with its coordinates.
struct Point {
  std::string name;
  double north = 0;
  double east = 0;
};

// The true azimuth of a call: its azimuth as written plus the tract's east declination,
// brought into 0 <= a < 360.
double TrueAzimuth(const Tract& tract, const Call& call);

// The coordinates of the beginning corner and of the end of every call, in that order (so
// element i + 1 ends call i). A call starts at the latest earlier point of its `from` name,
// or at the end of the call before it when no earlier point has that name.
std::vector<Point> Reduce(const Tract& tract);

// For every call, the index in Reduce()'s points of the point it starts at (always less than
// the index of the point it ends at, which is its own index + 1).
std::vector<std::size_t> CallStarts(const Tract& tract);

}  // namespace q2::tract
