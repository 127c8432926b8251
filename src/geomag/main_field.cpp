#include "geomag/main_field.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>
#include <array>
#include <vector>

namespace q2::geomag {
namespace {

using GeographicLib::Geocentric;
using GeographicLib::SphericalHarmonic;

// The field -grad V of the potential V = a sum (a/r)^(n+1) (g cos + h sin) P(n, m), in
// geocentric Cartesian components.
std::array<double, 3> Cartesian(const GaussCoefficients& coefficients, int degree,
                                const std::array<double, 3>& at) {
  SphericalHarmonic sum(coefficients.c, coefficients.s, degree, kReferenceRadius,
                        SphericalHarmonic::SCHMIDT);
  std::array<double, 3> gradient{};
  sum(at[0], at[1], at[2], gradient[0], gradient[1], gradient[2]);
  return {-kReferenceRadius * gradient[0], -kReferenceRadius * gradient[1],
          -kReferenceRadius * gradient[2]};
}

// Geocentric components turned into the point's east, north and up by the transpose of the
// row-major rotation `m` from local to geocentric axes.
FieldVector Local(const std::vector<double>& m, const std::array<double, 3>& b) {
  double east = m[0] * b[0] + m[3] * b[1] + m[6] * b[2];
  double north = m[1] * b[0] + m[4] * b[1] + m[7] * b[2];
  double up = m[2] * b[0] + m[5] * b[1] + m[8] * b[2];
  return {north, east, -up};
}

}  // namespace

FieldAndRate MainField(const GaussModel& model, double latitude, double longitude, double year) {
  GaussCoefficients value;
  GaussCoefficients rate;
  CoefficientsAt(model, year, value, rate);
  std::array<double, 3> at{};
  std::vector<double> rotation(9);
  Geocentric::WGS84().Forward(latitude, longitude, 0, at[0], at[1], at[2], rotation);
  return {Local(rotation, Cartesian(value, model.degree, at)),
          Local(rotation, Cartesian(rate, model.degree, at))};
}

}  // namespace q2::geomag
