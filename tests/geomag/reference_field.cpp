#include "reference_field.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace q2::geomag::test {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

Coefficients Zero(int degree) {
  Coefficients c;
  c.g.assign(static_cast<std::size_t>(degree) + 1, std::vector<double>(degree + 1, 0.0));
  c.h = c.g;
  return c;
}

// B(i, k)(t) of the knots, by the recursion's definition.
double BSpline(const std::vector<double>& t, std::size_t i, int k, double x) {
  if (k == 1) return t[i] <= x && x < t[i + 1] ? 1.0 : 0.0;
  double sum = 0;
  if (t[i + k - 1] > t[i]) sum += (x - t[i]) / (t[i + k - 1] - t[i]) * BSpline(t, i, k - 1, x);
  if (t[i + k] > t[i + 1])
    sum += (t[i + k] - x) / (t[i + k] - t[i + 1]) * BSpline(t, i + 1, k - 1, x);
  return sum;
}

void AddScaled(Coefficients& sum, const Coefficients& term, double w) {
  for (std::size_t n = 0; n < sum.g.size(); ++n)
    for (std::size_t m = 0; m <= n; ++m) {
      sum.g[n][m] += w * term.g[n][m];
      sum.h[n][m] += w * term.h[n][m];
    }
}

}  // namespace

std::string ModelText(const std::string& file) {
  std::ifstream in(std::string(QUORBEL2_GEOMAG_DATA) + "/" + file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ReferenceModel ReferenceModel::Igrf() {
  std::istringstream in(ModelText("IGRF13.shc"));
  std::string line;
  while (std::getline(in, line) && line[0] == '#') {
  }
  ReferenceModel model;
  int nmin = 0, times = 0, steps = 0;
  std::istringstream(line) >> nmin >> model.degree_ >> times >> model.order_ >> steps;
  model.times_.resize(static_cast<std::size_t>(times));
  for (double& t : model.times_) in >> t;
  model.values_.assign(model.times_.size(), Zero(model.degree_));
  int n = 0, m = 0;
  while (in >> n >> m)
    for (Coefficients& epoch : model.values_) in >> (m >= 0 ? epoch.g[n][m] : epoch.h[n][-m]);
  return model;
}

ReferenceModel ReferenceModel::Gufm1() {
  std::istringstream in(ModelText("gufm1_data.txt"));
  std::string title;
  std::getline(in, title);
  ReferenceModel model;
  model.order_ = 4;
  int splines = 0;
  in >> model.degree_ >> splines;
  model.times_.resize(static_cast<std::size_t>(splines) + 4);
  for (double& t : model.times_) in >> t;
  model.values_.assign(static_cast<std::size_t>(splines), Zero(model.degree_));
  for (Coefficients& spline : model.values_)
    for (int n = 1; n <= model.degree_; ++n)
      for (int m = 0; m <= n; ++m) {
        in >> spline.g[n][m];
        if (m > 0) in >> spline.h[n][m];
      }
  return model;
}

Coefficients ReferenceModel::At(double year) const {
  Coefficients c = Zero(degree_);
  if (order_ == 4) {
    for (std::size_t i = 0; i < values_.size(); ++i)
      AddScaled(c, values_[i], BSpline(times_, i, 4, year));
    return c;
  }
  std::size_t i = 0;
  while (i + 2 < times_.size() && year >= times_[i + 1]) ++i;
  double w = (year - times_[i]) / (times_[i + 1] - times_[i]);
  AddScaled(c, values_[i], 1 - w);
  AddScaled(c, values_[i + 1], w);
  return c;
}

double ReferenceDeclination(const Coefficients& c, double latitude, double longitude,
                            bool geodetic) {
  const double a = 6371200.0;
  const double wgsA = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
  double phi = latitude * kRadians, lambda = longitude * kRadians;
  double r = a, psi = 0, phiC = phi;
  if (geodetic) {
    double nu = wgsA / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    double rho = nu * std::cos(phi), z = nu * (1 - e2) * std::sin(phi);
    r = std::hypot(rho, z);
    phiC = std::atan2(z, rho);
    psi = phi - phiC;
  }
  const double theta = std::numbers::pi / 2 - phiC, ct = std::cos(theta), st = std::sin(theta);
  const int degree = static_cast<int>(c.g.size()) - 1;
  // Schmidt semi-normalised P(n, m)(cos theta) and dP/dtheta.
  std::vector<std::vector<double>> p = Zero(degree).g, dp = Zero(degree).g;
  p[0][0] = 1;
  for (int n = 1; n <= degree; ++n) {
    if (n == 1) {
      p[1][1] = st;
      dp[1][1] = ct;
    } else {
      double k = std::sqrt((2.0 * n - 1) / (2.0 * n));
      p[n][n] = k * st * p[n - 1][n - 1];
      dp[n][n] = k * (ct * p[n - 1][n - 1] + st * dp[n - 1][n - 1]);
    }
    for (int m = 0; m < n; ++m) {
      double k1 = n >= 2 ? std::sqrt((n - 1.0) * (n - 1.0) - m * m) : 0.0;
      double k2 = std::sqrt(1.0 * n * n - 1.0 * m * m);
      double p2 = n >= 2 ? p[n - 2][m] : 0.0, dp2 = n >= 2 ? dp[n - 2][m] : 0.0;
      p[n][m] = ((2.0 * n - 1) * ct * p[n - 1][m] - k1 * p2) / k2;
      dp[n][m] = ((2.0 * n - 1) * (ct * dp[n - 1][m] - st * p[n - 1][m]) - k1 * dp2) / k2;
    }
  }
  double bTheta = 0, bLambda = 0, bR = 0;
  for (int n = 1; n <= degree; ++n) {
    double scale = std::pow(a / r, n + 2);
    for (int m = 0; m <= n; ++m) {
      double cm = std::cos(m * lambda), sm = std::sin(m * lambda);
      double gh = c.g[n][m] * cm + c.h[n][m] * sm;
      bR += scale * (n + 1) * gh * p[n][m];
      bTheta -= scale * gh * dp[n][m];
      bLambda += scale * m * (c.g[n][m] * sm - c.h[n][m] * cm) * p[n][m] / st;
    }
  }
  double north = -bTheta, east = bLambda, down = -bR;
  double x = north * std::cos(psi) + down * std::sin(psi);
  return std::atan2(east, x) / kRadians;
}

}  // namespace q2::geomag::test
