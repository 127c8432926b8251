#include "tract/tract.h"

#include <cmath>
#include <numbers>

namespace q2::tract {

std::size_t ExceptedFrom(const Tract& tract) {
  if (tract.exceptionOf > 0) return tract.exceptionOf;
  return tract.exceptFrom ? *tract.exceptFrom + 1 : 0;
}

double TrueAzimuth(const Tract& tract, const Call& call) {
  double azimuth = call.azimuth + (tract.declination ? tract.declination->east : 0.0);
  azimuth = std::fmod(azimuth, 360.0);
  if (azimuth < 0) azimuth += 360.0;
  return azimuth;
}

namespace {

// Index of the latest of the first `count` station names that is `name`, or count - 1 when
// none is.
std::size_t StartOf(const std::vector<const std::string*>& names, std::size_t count,
                    const std::string& name) {
  for (std::size_t i = count; i-- > 0;)
    if (*names[i] == name) return i;
  return count - 1;
}

}  // namespace

std::vector<std::size_t> CallStarts(const Tract& tract) {
  std::vector<const std::string*> names;
  names.reserve(tract.calls.size() + 1);
  names.push_back(&tract.beginning);
  for (const Call& call : tract.calls) names.push_back(&call.to);
  std::vector<std::size_t> starts;
  starts.reserve(tract.calls.size());
  for (std::size_t i = 0; i < tract.calls.size(); ++i)
    starts.push_back(StartOf(names, i + 1, tract.calls[i].from));
  return starts;
}

std::vector<Point> Reduce(const Tract& tract) {
  std::vector<std::size_t> starts = CallStarts(tract);
  std::vector<Point> points;
  points.reserve(tract.calls.size() + 1);
  points.push_back({tract.beginning, 0, 0});
  for (std::size_t i = 0; i < tract.calls.size(); ++i) {
    const Call& call = tract.calls[i];
    const Point start = points[starts[i]];
    double radians = TrueAzimuth(tract, call) * std::numbers::pi / 180.0;
    points.push_back({call.to, start.north + call.distance * std::cos(radians),
                      start.east + call.distance * std::sin(radians)});
  }
  return points;
}

std::vector<Point> TiePoints(const Tract& tract, const Tie& tie) {
  std::vector<Point> points(tie.calls.size() + 1);
  points.back() = {tract.beginning, 0, 0};
  for (std::size_t i = tie.calls.size(); i-- > 0;) {
    const Call& call = tie.calls[i];
    double radians = TrueAzimuth(tract, call) * std::numbers::pi / 180.0;
    points[i] = {call.from, points[i + 1].north - call.distance * std::cos(radians),
                 points[i + 1].east - call.distance * std::sin(radians)};
  }
  return points;
}

Point WitnessPoint(const Tract& tract, const Witness& witness, const std::vector<Point>& stations) {
  Point corner{tract.beginning, 0, 0};
  for (std::size_t i = stations.size(); i-- > 0;) {
    if (stations[i].name == witness.corner) {
      corner = stations[i];
      break;
    }
  }
  Call line;
  line.azimuth = witness.azimuth;
  double radians = TrueAzimuth(tract, line) * std::numbers::pi / 180.0;
  return {"W" + witness.corner, corner.north + witness.distance * std::cos(radians),
          corner.east + witness.distance * std::sin(radians)};
}

}  // namespace q2::tract
