// Adjusting a loop so that it closes: the compass (Bowditch) rule, the transit rule,
// Crandall's rule and a least-squares adjustment, each moving the loop's stations and
// carrying every other station with the calls that lead to it.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cogo/loop.h"
#include "tract/tract.h"

namespace q2::cogo {

enum class Method { kCompass, kTransit, kCrandall, kLeastSquares };

// One adjustment method: one row of Methods().
struct MethodRow {
  Method method;
  const char* key;   // what `--method` takes: "compass", "transit", "crandall", "least-squares"
  const char* name;  // "the compass (Bowditch) rule", "Crandall's rule", "least squares"
};

std::span<const MethodRow> Methods();

// The row whose key is `key`; nullptr when there is none.
const MethodRow* MethodNamed(std::string_view key);

// The row of `method`.
const MethodRow& MethodOf(Method method);

// The standard errors of the least-squares adjustment (see least_squares.h).
struct Sigmas {
  double distance = 0.05;  // feet, the constant part of a distance's standard error, > 0
  double ppm = 100;        // parts per million of the distance added to it (1:10,000), >= 0
  double angle = 20;       // seconds of arc, the standard error of a bearing, > 0
};

struct Adjustment {
  Method method = Method::kCompass;
  std::vector<tract::Point> points;  // every point of Reduce(), adjusted: the loop's stations
                                     // moved so that the last falls on the first, the others
                                     // carried with their calls as described
  std::vector<double> azimuths;      // for every call, its azimuth after the adjustment in
                                     // degrees, 0..360, true (the tract's declination applied,
                                     // as in its points)
  std::vector<double> distances;     // for every call, its distance after it (feet)
  double unitWeightError = 0;        // least squares: the standard error of unit weight
                                     // (about 1 when the sigmas fit the misclosure); 0 else
};

// Adjusts `loop` of `tract` (with `points` from Reduce()) by `method`. The rules distribute
// the misclosure over the loop's calls: the compass rule in proportion to the length of each
// call, the transit rule in proportion to each call's north and east components, Crandall's
// rule by least squares on the distances alone with every bearing held (weights inversely
// proportional to the lengths). Empty, with a one-line reason in `error`, when the method
// cannot close this loop (Crandall's rule on calls that all lie in one line with a misclosure
// across it, or that would close only by shrinking a call to nothing or turning it back;
// least squares on calls that all lie in one direction, or on a loop whose stations it cannot
// fix).
std::optional<Adjustment> Adjust(const tract::Tract& tract, const std::vector<tract::Point>& points,
                                 const Loop& loop, Method method, const Sigmas& sigmas,
                                 std::string& error);

}  // namespace q2::cogo
