#include "geomag/gauss_model.h"

#include <algorithm>
#include <cstddef>

namespace q2::geomag {

int IndexOfG(int degree, int n, int m) {
  return m * degree - m * (m - 1) / 2 + n;
}

int IndexOfH(int degree, int n, int m) {
  return IndexOfG(degree, n, m) - (degree + 1);
}

GaussCoefficients ZeroCoefficients(int degree) {
  const auto n = static_cast<std::size_t>(degree);
  return {std::vector<double>((n + 1) * (n + 2) / 2, 0.0),
          std::vector<double>(n * (n + 1) / 2, 0.0)};
}

double SpanFirst(const GaussModel& model) {
  return model.knots[static_cast<std::size_t>(model.order - 1)];
}

double SpanLast(const GaussModel& model) {
  return model.knots[model.splines.size()];
}

namespace {

// The knot interval [knots[s], knots[s + 1]) holding `year`, kept to the span's intervals.
std::size_t IntervalOf(const GaussModel& model, double year) {
  const auto first = static_cast<std::size_t>(model.order - 1);
  const std::size_t last = model.splines.size() - 1;
  auto above = std::upper_bound(model.knots.begin(), model.knots.end(), year);
  auto s = static_cast<std::size_t>(std::max<std::ptrdiff_t>(above - model.knots.begin() - 1, 0));
  return std::clamp(s, first, last);
}

// The `degree` + 1 B-splines of that degree that do not vanish on interval `s`, at `year`
// (the triangular scheme of de Boor); element r belongs to spline s - degree + r.
std::vector<double> Basis(const std::vector<double>& knots, std::size_t s, std::size_t degree,
                          double year) {
  std::vector<double> basis(degree + 1, 0.0);
  std::vector<double> left(degree + 1, 0.0);
  std::vector<double> right(degree + 1, 0.0);
  basis[0] = 1;
  for (std::size_t j = 1; j <= degree; ++j) {
    left[j] = year - knots[s + 1 - j];
    right[j] = knots[s + j] - year;
    double saved = 0;
    for (std::size_t r = 0; r < j; ++r) {
      double term = basis[r] / (right[r + 1] + left[j - r]);
      basis[r] = saved + right[r + 1] * term;
      saved = left[j - r] * term;
    }
    basis[j] = saved;
  }
  return basis;
}

// The time derivatives of the splines of Basis(knots, s, degree, year), per year.
std::vector<double> BasisRate(const std::vector<double>& knots, std::size_t s, std::size_t degree,
                              double year) {
  std::vector<double> rate(degree + 1, 0.0);
  if (degree == 0) return rate;
  std::vector<double> lower = Basis(knots, s, degree - 1, year);
  const auto p = static_cast<double>(degree);
  for (std::size_t r = 0; r <= degree; ++r) {
    std::size_t i = s - degree + r;
    if (r > 0) rate[r] += p * lower[r - 1] / (knots[i + degree] - knots[i]);
    if (r < degree) rate[r] -= p * lower[r] / (knots[i + degree + 1] - knots[i + 1]);
  }
  return rate;
}

void AddScaled(std::vector<double>& sum, const std::vector<double>& term, double weight) {
  for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += weight * term[k];
}

}  // namespace

void CoefficientsAt(const GaussModel& model, double year, GaussCoefficients& value,
                    GaussCoefficients& rate) {
  value = ZeroCoefficients(model.degree);
  rate = ZeroCoefficients(model.degree);
  const std::size_t s = IntervalOf(model, year);
  const auto degree = static_cast<std::size_t>(model.order - 1);
  std::vector<double> weights = Basis(model.knots, s, degree, year);
  std::vector<double> rates = BasisRate(model.knots, s, degree, year);
  for (std::size_t r = 0; r <= degree; ++r) {
    const GaussCoefficients& spline = model.splines[s - degree + r];
    AddScaled(value.c, spline.c, weights[r]);
    AddScaled(value.s, spline.s, weights[r]);
    AddScaled(rate.c, spline.c, rates[r]);
    AddScaled(rate.s, spline.s, rates[r]);
  }
}

}  // namespace q2::geomag
