// A tract: the calls of a deed description or of a survey file, in double precision, for the
// command-line tools. The interactive program keeps its own single-precision shot table; a
// tract is made from that table or from a description and never changes either.
//
// Units throughout: angles in degrees, lengths in feet (the program's foot: one metre is
// 3937/1200 ft, as the metres row of the unit table), coordinates north and east in feet from
// the beginning corner.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tract/front_and_depth.h"
#include "tract/notation.h"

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

// A value that few objects have, held apart: one pointer in each object where std::optional
// would hold the whole value in every one. Copies copy the value; empty is no value, as an
// empty std::optional.
template <typename T>
class Apart {
 public:
  Apart() = default;
  Apart(std::nullopt_t) {}                                       // implicit, as std::optional's
  Apart(const T& value) : value_(std::make_unique<T>(value)) {}  // implicit too
  Apart(const Apart& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  Apart(Apart&&) noexcept = default;
  Apart& operator=(const Apart& other) {
    value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  Apart& operator=(Apart&&) noexcept = default;
  ~Apart() = default;

  explicit operator bool() const { return value_ != nullptr; }
  bool has_value() const { return value_ != nullptr; }
  // The value; only when there is one.
  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const T* operator->() const { return value_.get(); }
  T* operator->() { return value_.get(); }
  void reset() { value_.reset(); }
  operator std::optional<T>() const {  // the value as a std::optional
    return value_ ? std::optional<T>(*value_) : std::nullopt;
  }

 private:
  std::unique_ptr<T> value_;
};

// How a distance was written, to echo it in the deed's own unit.
struct LengthNotation {
  const LengthUnit* unit = nullptr;  // the unit of its first number (a row of LengthUnits())
  bool compound = false;             // a second, smaller unit followed ("12 ch 50 lk")
  int decimals = 0;                  // decimals written in its numbers (the last one's)
};

// One call: a line (or a curve's chord) from one station to the next.
struct Call {
  std::string from;          // station the call starts at
  std::string to;            // station it ends at
  double azimuth = 0;        // degrees clockwise from north, 0 <= azimuth < 360, as written
                             // (before any declination), of the chord for a curve
  double distance = 0;       // feet, >= 0; the chord for a curve
  Apart<Curve> curve;        // apart, since few calls are curves
  std::string bearingText;   // the bearing as written ("S 44°30'15\" E"), UTF-8; may be empty
  std::string distanceText;  // the distance as written ("12 chains 50 links"); may be empty
  std::string remark;        // the words around the call ("thence ... to a stone")
  int line = 0;              // where the call begins in its file, 1-based; 0 when unknown
  int column = 0;
  int endLine = 0;    // where the call's own text ends: the line and column of the character
  int endColumn = 0;  // after it (1-based); 0 when unknown
  // An unmeasured side ("thence direct to the point of beginning", "thence with the meanders
  // of the river to the beginning"): its azimuth and distance are computed from the other
  // calls so that the tract closes, are reported as computed, and never count in a closure's
  // precision.
  bool computed = false;
  // The notations the bearing and the distance were written in, as the reader understood
  // them; empty when not known (a survey file, a computed side): quadrant d-m-s, feet.
  std::optional<AngleNotation> notation;
  std::optional<LengthNotation> lengthNotation;
};

// A tie: calls that lead from a mark outside the tract to its beginning corner ("Commencing
// at the south quarter corner of Section 12; thence N 89°30' E 660 feet to the point of
// beginning"), or that the beginning clause states ("Beginning at a point which bears South
// 122.5 feet from the NE corner of Lot 4": one call from the corner of Lot 4 to the beginning).
// Its calls run from the mark to the beginning corner, in order; the mark is named "T1", the
// points between "T2", "T3", ..., and the last call ends at the tract's beginning corner. A tie
// places the beginning; it is never a side of the tract.
struct Tie {
  std::string mark;         // what the tie starts from, as written ("the south quarter corner
                            // of Section 12"); may be empty
  std::vector<Call> calls;  // at least one
};

// A witness of a corner: a tree, stone or mark whose bearing and distance from the corner the
// description gives ("to a stake, from which a white oak 12 in. bears N 10 W 15 links"),
// bearing trees, witness corners and reference marks. Never a call.
struct Witness {
  std::string corner;        // the station it witnesses
  std::string what;          // what the witness is, as written ("a white oak 12 in."); may be empty
  double azimuth = 0;        // from the corner to the witness, degrees clockwise from north, as
                             // written (before any declination)
  double distance = 0;       // feet
  std::string bearingText;   // as written ("N 10 W")
  std::string distanceText;  // as written ("15 links")
  int line = 0;              // where its bearing begins, 1-based; 0 when unknown
  int column = 0;
  std::optional<AngleNotation> notation;  // as for a call
  std::optional<LengthNotation> lengthNotation;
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
  std::vector<Call> calls;                 // may be empty for a tract given only by reference
  std::string name;  // its heading in a description of several ("TRACT ONE", "Parcel 2");
                     // empty for the only tract of a description
  // An exception ("LESS AND EXCEPT", "SAVE AND EXCEPT", "EXCEPTING THEREFROM"): the index, in
  // the reading's tracts, of the tract it is taken out of; its area comes off that tract's net
  // area. Empty for a tract that is conveyed.
  std::optional<std::size_t> exceptFrom;
  // Its place among the tracts of its file (1-based), and for an exception the place of the
  // tract it is taken out of: kept when a tool takes one tract alone (--tract N), so that its
  // heading still names it as the file does. 0 where the file gives no places (a survey file).
  std::size_t number = 0;
  std::size_t exceptionOf = 0;
  // The area the description states for a tract it gives without calls ("except one and
  // one-half acres off the southeast corner"), in square feet, and its words as written; an
  // exception's comes off the net area of the tract it is taken out of.
  std::optional<double> statedArea;
  std::string statedAreaText;
  std::vector<Tie> ties;                // how the beginning corner is placed, in the order written
  std::vector<Witness> witnesses;       // of any corner of the tract
  std::vector<std::string> references;  // aliquot and lot references as written ("the NE 1/4
                                        // of the SW 1/4 of Section 12, T 3 N, R 4 W")
  std::optional<FrontAndDepth> frontAndDepth;  // a lot given by its front and depth, no calls
  // The calls are the center line of a strip ("5 feet on each side of the following described
  // center line"): an open line, not a boundary; there is no loop to close and no area.
  bool centerLine = false;
};

// A station with its coordinates.
struct Point {
  std::string name;
  double north = 0;
  double east = 0;
};

// The place (1-based, among the tracts of its file) of the tract an exception is taken out of,
// which it keeps when a tool takes the exception alone (--tract N); 0 for a tract that is
// conveyed.
std::size_t ExceptedFrom(const Tract& tract);

// The true azimuth of a call: its azimuth as written plus the tract's east declination,
// brought into 0 <= a < 360.
double TrueAzimuth(const Tract& tract, const Call& call);

// The coordinates of the beginning corner and of the end of every call, in that order (so
// element i + 1 ends call i). A call starts at the latest earlier point of its `from` name,
// or at the end of the call before it when no earlier point has that name.
std::vector<Point> Reduce(const Tract& tract);

// The points of a tie, from its mark (named "T1") to the tract's beginning corner (0, 0), the
// declination applied as for the calls: element i starts tie call i, and the last is the
// beginning corner. A tie without calls gives the beginning corner alone.
std::vector<Point> TiePoints(const Tract& tract, const Tie& tie);

// Where a witness stands: its corner (found among `stations`, Reduce()'s points, the latest of
// that name; the beginning corner when none has it) carried by the witness's true azimuth and
// distance. The point is named after the corner's station with "W" put before it.
Point WitnessPoint(const Tract& tract, const Witness& witness, const std::vector<Point>& stations);

// For every call, the index in Reduce()'s points of the point it starts at (always less than
// the index of the point it ends at, which is its own index + 1).
std::vector<std::size_t> CallStarts(const Tract& tract);

}  // namespace q2::tract
