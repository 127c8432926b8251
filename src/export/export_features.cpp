#include "export/export_features.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "export/curve_path.h"
#include "tract/notation.h"

namespace q2::exports {

namespace {

// Two stations within this many feet of each other are the same place.
constexpr double kSamePlace = 0.01;
// A chain closes when it ends within this part of its length of its beginning.
constexpr double kClosingFraction = 0.01;

PlanePoint Turned(const tract::Point& point, double rotation) {
  double radians = rotation * std::numbers::pi / 180.0;
  double c = std::cos(radians);
  double s = std::sin(radians);
  return {point.north * c - point.east * s, point.north * s + point.east * c};
}

double Apart(PlanePoint a, PlanePoint b) {
  return std::hypot(a.north - b.north, a.east - b.east);
}

double Normalised(double degrees) {
  double a = std::fmod(degrees, 360.0);
  return a < 0 ? a + 360.0 : a;
}

const tract::LengthUnit& Feet() {
  return *tract::LengthUnitNamed("ft");
}

std::string CurveText(const tract::Curve& curve) {
  tract::AngleNotation angle{false, true, 0};
  return std::string(curve.right ? "right" : "left") + ", radius " +
         tract::LengthText(curve.radius, Feet()) + ", arc " + tract::LengthText(curve.arc, Feet()) +
         ", delta " + tract::BearingText(curve.delta, angle);
}

CallFeature CallOf(const tract::Tract& tract, std::size_t i, PlanePoint start, PlanePoint end,
                   double rotation, int mostChords) {
  const tract::Call& call = tract.calls[i];
  CallFeature feature;
  feature.number = static_cast<int>(i) + 1;
  feature.from = call.from;
  feature.to = call.to;
  feature.bearing = call.bearingText.empty()
                        ? tract::BearingText(call.azimuth, tract::AngleNotation{})
                        : call.bearingText;
  feature.azimuth = Normalised(tract::TrueAzimuth(tract, call) + rotation);
  feature.distance =
      call.distanceText.empty() ? tract::LengthText(call.distance, Feet()) : call.distanceText;
  feature.feet = call.distance;
  feature.remark = call.remark;
  if (call.curve) {
    feature.curve = CurveText(*call.curve);
    feature.arc = call.curve;
    feature.path = CurvePath(start, end, *call.curve, mostChords);
  } else {
    feature.path = {start, end};
  }
  return feature;
}

// Twice the signed area of a closed ring (first point repeated at the end), east as x.
double TwiceArea(const std::vector<PlanePoint>& ring) {
  double sum = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i)
    sum += ring[i].east * ring[i + 1].north - ring[i + 1].east * ring[i].north;
  return sum;
}

bool FormsOneClosedChain(const tract::Tract& tract, const std::vector<std::size_t>& starts,
                         const std::vector<PlanePoint>& at) {
  if (tract.calls.size() < 3) return false;
  double length = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (starts[i] != i) return false;
    length += tract.calls[i].distance;
  }
  bool namedBeginning = !tract.beginning.empty() && tract.calls.back().to == tract.beginning;
  double gap = Apart(at.back(), at.front());
  return namedBeginning || gap <= kSamePlace || gap <= length * kClosingFraction;
}

std::optional<TractFeature> PolygonOf(const std::vector<CallFeature>& calls) {
  TractFeature polygon;
  for (const CallFeature& call : calls)
    polygon.ring.insert(polygon.ring.end(), call.path.begin() + (polygon.ring.empty() ? 0 : 1),
                        call.path.end());
  const PlanePoint first = polygon.ring.front();
  const PlanePoint last = polygon.ring.back();
  polygon.misclosure = Apart(first, last);
  if (first.north != last.north || first.east != last.east) polygon.ring.push_back(first);
  polygon.squareFeet = std::fabs(TwiceArea(polygon.ring)) / 2.0;
  if (!(polygon.squareFeet > 1e-6)) return std::nullopt;
  return polygon;
}

// The most chords each arc may take, so that all of them stay within kMostChordsOfATract.
int ChordsOfEachArc(const tract::Tract& tract) {
  std::size_t curves = 0;
  for (const tract::Call& call : tract.calls) curves += call.curve ? 1 : 0;
  std::size_t share = curves == 0 ? kMostChordsOfAnArc : kMostChordsOfATract / curves;
  return static_cast<int>(std::min<std::size_t>(share, kMostChordsOfAnArc));
}

// Every point but one that repeats an earlier station's name at its place.
std::vector<StationFeature> DistinctStations(const std::vector<tract::Point>& points,
                                             const std::vector<PlanePoint>& at) {
  std::vector<StationFeature> stations;
  std::unordered_map<std::string, std::vector<PlanePoint>> seen;
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::vector<PlanePoint>& places = seen[points[i].name];
    bool repeat = false;
    for (PlanePoint place : places) repeat = repeat || Apart(place, at[i]) <= kSamePlace;
    if (repeat) continue;
    places.push_back(at[i]);
    stations.push_back({points[i].name, at[i]});
  }
  return stations;
}

// The true course (north, east) of `distance` feet at `azimuth` as written.
PlanePoint CourseOf(const tract::Tract& tract, double azimuth, double distance) {
  double radians =
      (azimuth + (tract.declination ? tract.declination->east : 0.0)) * std::numbers::pi / 180.0;
  return {distance * std::cos(radians), distance * std::sin(radians)};
}

// Where the mark of each tie of `tract` lies from its beginning corner, unturned: back along
// the tie's calls from the corner.
std::vector<PlanePoint> MarksOf(const tract::Tract& tract) {
  std::vector<PlanePoint> marks;
  for (const tract::Tie& tie : tract.ties) {
    PlanePoint mark;
    for (const tract::Call& call : tie.calls) {
      PlanePoint course = CourseOf(tract, call.azimuth, call.distance);
      mark.north -= course.north;
      mark.east -= course.east;
    }
    marks.push_back(mark);
  }
  return marks;
}

// A place of the tract's plane `offset` from its beginning corner, turned `rotation`.
PlanePoint Laid(PlanePoint place, PlanePoint offset, double rotation) {
  tract::Point point{"", place.north + offset.north, place.east + offset.east};
  return Turned(point, rotation);
}

struct Placing {
  std::string tract;  // its name
  PlanePoint offset;  // of its beginning corner from the first tract's, unturned
  double rotation = 0;
  int mostChords = kMostChordsOfAnArc;
};

// The lines of a tie from its mark to the beginning corner, and its points.
void AddTie(const tract::Tract& tract, const tract::Tie& tie, PlanePoint mark,
            const Placing& placing, Features& features) {
  PlanePoint at = mark;
  for (std::size_t i = 0; i < tie.calls.size(); ++i) {
    const tract::Call& call = tie.calls[i];
    StationFeature point{call.from, Laid(at, placing.offset, placing.rotation),
                         i == 0 ? "mark" : "tie", i == 0 ? tie.mark : "", placing.tract};
    features.stations.push_back(point);
    PlanePoint course = CourseOf(tract, call.azimuth, call.distance);
    PlanePoint end{at.north + course.north, at.east + course.east};
    tract::Tract frame;  // the tie's call alone, in the tract's declination
    frame.declination = tract.declination;
    frame.calls = {call};
    CallFeature line = CallOf(frame, 0, point.at, Laid(end, placing.offset, placing.rotation),
                              placing.rotation, placing.mostChords);
    line.number = static_cast<int>(i) + 1;
    line.kind = "tie";
    line.tract = placing.tract;
    features.calls.push_back(std::move(line));
    at = end;
  }
}

// The witnesses of the tract's corners, at their bearings and distances from them.
void AddWitnesses(const tract::Tract& tract, const std::vector<tract::Point>& points,
                  const Placing& placing, Features& features) {
  for (const tract::Witness& witness : tract.witnesses) {
    auto corner = std::find_if(points.begin(), points.end(),
                               [&](const tract::Point& p) { return p.name == witness.corner; });
    if (corner == points.end()) {
      features.notes.push_back("a witness of corner \"" + witness.corner + "\" of " +
                               placing.tract + " is left out: the tract has no such corner");
      continue;
    }
    PlanePoint course = CourseOf(tract, witness.azimuth, witness.distance);
    PlanePoint at{corner->north + course.north, corner->east + course.east};
    features.stations.push_back({witness.corner, Laid(at, placing.offset, placing.rotation),
                                 "witness", witness.what, placing.tract});
  }
}

// `from` moved onto the end of `to`, so that the features of a long tract are never held
// twice.
template <typename T>
void MoveOnto(std::vector<T>& to, std::vector<T>&& from) {
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// The features of one tract laid as `placing` says, appended to `features`; true when it
// adds a polygon.
bool AddTract(const tract::Tract& tract, const Placing& placing, Features& features) {
  std::vector<tract::Point> points = tract::Reduce(tract);
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  std::vector<PlanePoint> at;
  at.reserve(points.size());
  for (const tract::Point& point : points)
    at.push_back(Laid({point.north, point.east}, placing.offset, placing.rotation));
  std::vector<StationFeature> stations = DistinctStations(points, at);
  std::vector<CallFeature> calls;
  calls.reserve(tract.calls.size());
  for (std::size_t i = 0; i < tract.calls.size(); ++i) {
    calls.push_back(
        CallOf(tract, i, at[starts[i]], at[i + 1], placing.rotation, placing.mostChords));
    calls.back().tract = placing.tract;
  }
  std::optional<TractFeature> polygon;
  if (FormsOneClosedChain(tract, starts, at)) polygon = PolygonOf(calls);
  if (polygon && stations.size() > 1 && Apart(stations.back().at, at.front()) <= kSamePlace)
    stations.pop_back();
  for (StationFeature& station : stations) station.tract = placing.tract;
  MoveOnto(features.stations, std::move(stations));
  MoveOnto(features.calls, std::move(calls));
  std::vector<PlanePoint> marks = MarksOf(tract);
  for (std::size_t t = 0; t < tract.ties.size(); ++t)
    AddTie(tract, tract.ties[t], marks[t], placing, features);
  AddWitnesses(tract, points, placing, features);
  if (!polygon) return false;
  polygon->name = placing.tract;
  features.tracts.push_back(std::move(*polygon));
  return true;
}

// The words of a mark, for matching the same mark in two tracts: lower case, single blanks.
std::string MarkWords(const std::string& mark) {
  std::string words;
  for (char c : mark) {
    bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (words.empty() || words.back() == ' ')) continue;
    words += blank ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

std::string NameOf(const tract::Tract& tract, std::size_t index, std::size_t count) {
  if (!tract.name.empty()) return tract.name;
  std::string title = tract.title.empty() ? tract.file : tract.title;
  if (count <= 1) return title;
  return (title.empty() ? "" : title + ", ") + "tract " + std::to_string(index + 1);
}

}  // namespace

std::string TractName(const std::vector<tract::Tract>& tracts, std::size_t index) {
  return NameOf(tracts[index], index, tracts.size());
}

Features BuildFeatures(const tract::Tract& tract, double rotation) {
  Features features;
  features.rotation = rotation;
  AddTract(tract, {NameOf(tract, 0, 1), {}, rotation, ChordsOfEachArc(tract)}, features);
  return features;
}

Features BuildFeatures(const std::vector<tract::Tract>& tracts, double rotation) {
  Features features;
  features.rotation = rotation;
  // The words of each mark placed, with its first place from the origin.
  std::unordered_map<std::string, PlanePoint> placedMarks;
  for (std::size_t k = 0; k < tracts.size(); ++k) {
    const tract::Tract& tract = tracts[k];
    Placing placing{TractName(tracts, k), {}, rotation, ChordsOfEachArc(tract)};
    std::vector<PlanePoint> marks = MarksOf(tract);
    bool placed = k == 0;
    for (std::size_t t = 0; t < marks.size() && !placed; ++t) {
      std::string words = MarkWords(tract.ties[t].mark);
      auto known = words.empty() ? placedMarks.end() : placedMarks.find(words);
      if (known == placedMarks.end()) continue;
      placing.offset = {known->second.north - marks[t].north, known->second.east - marks[t].east};
      placed = true;
    }
    if (!placed)
      features.notes.push_back(placing.tract +
                               " is laid from the first tract's beginning "
                               "corner: the description ties it to no mark the others share");
    for (std::size_t t = 0; t < marks.size(); ++t)
      placedMarks.try_emplace(
          MarkWords(tract.ties[t].mark),
          PlanePoint{placing.offset.north + marks[t].north, placing.offset.east + marks[t].east});
    // An exception taken alone (--tract N) names the tract it comes out of by its place.
    if (AddTract(tract, placing, features) && tract::ExceptedFrom(tract) > 0) {
      features.tracts.back().kind = "exception";
      features.tracts.back().exceptFrom =
          tract.exceptFrom && *tract.exceptFrom < tracts.size()
              ? TractName(tracts, *tract.exceptFrom)
              : "tract " + std::to_string(tract::ExceptedFrom(tract));
    }
  }
  return features;
}

bool ClosesOnTheBeginning(const tract::Tract& tract) {
  std::vector<PlanePoint> at;
  for (const tract::Point& point : tract::Reduce(tract)) at.push_back(Turned(point, 0));
  return FormsOneClosedChain(tract, tract::CallStarts(tract), at);
}

}  // namespace q2::exports
