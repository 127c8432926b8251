// What an export holds, whatever its format: the stations as points, the calls as lines with
// their bearing, distance and remark, and the tract as a polygon when its calls close. Plane
// coordinates here are feet north and east of the beginning corner with north = true north
// (the tract's declination applied) turned by the basis rotation; the writers of each format
// place them on the earth.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tract/tract.h"

namespace q2::exports {

// A place in the plane of the tract: feet north and east of the beginning corner.
struct PlanePoint {
  double north = 0;
  double east = 0;
};

struct StationFeature {
  std::string name;
  PlanePoint at;
  std::string kind = "stations";  // "stations" a corner; "witness" a witness of the corner
                                  // `name`; "mark" the mark a tie starts from; "tie" a point
                                  // between a tie's calls
  std::string what{};             // what a witness or a mark is, as written; may be empty
  std::string tract{};            // the name of its tract (TractName)
};

struct CallFeature {
  int number = 0;        // 1 for the first call (of its tract, or of its tie)
  std::string from, to;  // station names
  std::string bearing;   // as written, or "N 45°30'15\" E" when the call has no text
  double azimuth = 0;    // degrees, 0 <= a < 360: the direction the line is drawn in, of the
                         // chord for a curve (declination and rotation applied)
  std::string distance;  // as written, or "825.00 ft"
  double feet = 0;       // length of the line (the chord for a curve), feet
  std::string curve;     // "right, radius 300.00 ft, arc 157.08 ft, delta 30°00'00\"", or ""
  std::optional<tract::Curve> arc;  // the curve itself, for a format that draws true arcs
  std::string remark;               // the words around the call
  std::vector<PlanePoint> path;     // start and end; a curve's arc as a chain of short chords
  std::string kind = "calls";       // "calls" a side of the tract; "tie" a call of a tie, which
                                    // places the beginning corner and is no side
  std::string tract{};              // the name of its tract (TractName)
};

struct TractFeature {
  std::string name;              // TractName
  std::vector<PlanePoint> ring;  // the boundary, its first point repeated at the end
  double squareFeet = 0;         // the area of the ring (curves as arcs), > 0
  double misclosure = 0;         // feet from the end of the last call to the beginning
  std::string kind = "tract";    // "tract" conveyed; "exception" taken out of another
  std::string exceptFrom{};      // an exception's: the name of the tract it is taken out of
};

struct Features {
  std::vector<StationFeature> stations;  // of each tract: its beginning corner first, then
                                         // each call's end, its ties' points, its witnesses
  std::vector<CallFeature> calls;        // of each tract: its calls, then its ties' calls
  std::vector<TractFeature> tracts;      // a polygon for each tract whose calls close
  double rotation = 0;                   // degrees clockwise the plane was turned
  std::vector<std::string> notes;        // one line each: what the features leave unsaid
};

// The longest a chord of an arc may stand off from its arc, in feet, so that curves follow
// their arcs to a millimetre (and the polygon's area to a few parts in a million).
inline constexpr double kArcTolerance = 0.001;

// The features of `tract`, its plane turned `rotation` degrees clockwise about the beginning
// corner (a basis of bearings: every azimuth grows by `rotation`). The tract is a polygon when
// its calls form one chain from the beginning corner (each starts where the one before it
// ended), there are at least three, and the last ends at a station named as the beginning
// corner or within a hundredth of the chain's length of it (deeds name their corners 1, 2,
// 3, ... and a description's last call ends near corner 1, not on it); the ring is then the
// chain with curves as arcs, closed on the beginning corner, the misclosure its last side. A
// ring of zero area is no polygon. A last station that falls within 0.01 ft of the beginning
// corner of a polygon is left out of the stations, as is any station that repeats an earlier
// one's name at its place.
//
// A tract's ties are lines of kind "tie" from their mark (a station of kind "mark") to the
// beginning corner, and its witnesses stations of kind "witness" at their bearing and
// distance from their corner (a witness of a corner the tract has not is left out, with a
// note).
Features BuildFeatures(const tract::Tract& tract, double rotation);

// The features of every tract of a description, each named as TractName gives, each
// exception's polygon of kind "exception". The first tract's beginning corner is the origin;
// a later tract is laid so that a mark one of its ties starts from falls on the same mark of
// an earlier tract (the same words), and otherwise from the origin too, with a note that its
// place is not given.
Features BuildFeatures(const std::vector<tract::Tract>& tracts, double rotation);

// The name a tract's features carry: its heading ("TRACT ONE"), else its title, else its
// file's name; with several tracts, a tract without a heading is "tract N" after the title.
std::string TractName(const std::vector<tract::Tract>& tracts, std::size_t index);

// True when the calls of `tract` close on its beginning corner as BuildFeatures takes it (one
// chain of at least three calls whose last ends at a station named as the beginning corner or
// within a hundredth of the chain's length of it), whatever the area.
bool ClosesOnTheBeginning(const tract::Tract& tract);

}  // namespace q2::exports
