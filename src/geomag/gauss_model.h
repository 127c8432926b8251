// A model of the Earth's main field: Schmidt semi-normalised Gauss coefficients in nT whose
// change in time is a sum of B-splines. Order 2 (linear between epochs) describes the IGRF
// and order 4 (cubic) describes gufm1; both are the same sum, evaluated the same way.
#pragma once
#include <string>
#include <vector>

namespace q2::geomag {

// The Gauss coefficients of one instant, or of their rate of change, in the layout of
// GeographicLib's spherical harmonic sums up to degree N: `c` holds g(n, m) at index
// m N - m (m - 1) / 2 + n, (N + 1)(N + 2) / 2 values with g(0, 0) = 0; `s` holds h(n, m) at
// that index less N + 1, N (N + 1) / 2 values. Units nT, or nT per year for a rate.
struct GaussCoefficients {
  std::vector<double> c;
  std::vector<double> s;
};

struct GaussModel {
  std::string name;  // "IGRF-13", "gufm1"
  int degree = 0;    // N, the largest degree n, >= 1
  int order = 0;     // order of the B-splines in time: 2 linear, 4 cubic; >= 1
  // Years; non-decreasing, splines.size() + order values, strictly increasing over the span.
  std::vector<double> knots;
  std::vector<GaussCoefficients> splines;  // the coefficients of each B-spline
};

// Index of g(n, m) in GaussCoefficients::c for degree `degree`; 0 <= m <= n <= degree.
int IndexOfG(int degree, int n, int m);
// Index of h(n, m) in GaussCoefficients::s for degree `degree`; 1 <= m <= n <= degree.
int IndexOfH(int degree, int n, int m);
// Zeroed coefficients of degree `degree`.
GaussCoefficients ZeroCoefficients(int degree);

// The years in which the splines of `model` sum to one: [knots[order - 1], knots[splines]].
double SpanFirst(const GaussModel& model);
double SpanLast(const GaussModel& model);

// The coefficients of `model` at `year` and their rate of change in nT per year. Inside the
// span the exact spline sum; outside it the polynomial of the nearest interval carried on
// (for a model linear in time, its last secular variation). `year` is finite; the model is
// well formed (as the readers of model_text.h make it).
void CoefficientsAt(const GaussModel& model, double year, GaussCoefficients& value,
                    GaussCoefficients& rate);

}  // namespace q2::geomag
