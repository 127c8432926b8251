#include "export/export_features.h"

#include <algorithm>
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

std::optional<TractFeature> PolygonOf(const tract::Tract& tract, const Features& features) {
  TractFeature polygon;
  polygon.name = tract.title.empty() ? tract.file : tract.title;
  for (const CallFeature& call : features.calls)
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

}  // namespace

Features BuildFeatures(const tract::Tract& tract, double rotation) {
  Features features;
  features.rotation = rotation;
  std::vector<tract::Point> points = tract::Reduce(tract);
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  std::vector<PlanePoint> at;
  at.reserve(points.size());
  for (const tract::Point& point : points) at.push_back(Turned(point, rotation));
  features.stations = DistinctStations(points, at);
  features.calls.reserve(tract.calls.size());
  int mostChords = ChordsOfEachArc(tract);
  for (std::size_t i = 0; i < tract.calls.size(); ++i)
    features.calls.push_back(CallOf(tract, i, at[starts[i]], at[i + 1], rotation, mostChords));
  if (FormsOneClosedChain(tract, starts, at)) features.tract = PolygonOf(tract, features);
  bool lastOnBeginning = features.tract && features.stations.size() > 1 &&
                         Apart(features.stations.back().at, at.front()) <= kSamePlace;
  if (lastOnBeginning) features.stations.pop_back();
  return features;
}

bool ClosesOnTheBeginning(const tract::Tract& tract) {
  std::vector<PlanePoint> at;
  for (const tract::Point& point : tract::Reduce(tract)) at.push_back(Turned(point, 0));
  return FormsOneClosedChain(tract, tract::CallStarts(tract), at);
}

}  // namespace q2::exports
