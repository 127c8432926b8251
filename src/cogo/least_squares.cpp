#include "cogo/least_squares.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <cmath>
#include <numbers>

#include "cogo/misclosure.h"

namespace q2::cogo {
namespace {

constexpr int kMostIterations = 20;
constexpr double kSettled = 1e-10;  // feet: the largest correction of a settled iteration

struct Station {
  double north = 0;
  double east = 0;
};

// The normal equations of one iteration: block tridiagonal, since each call ties only two
// neighbouring stations.
struct Normals {
  std::vector<Eigen::Triplet<double>> matrix;  // summed where they repeat
  Eigen::VectorXd right;
  int unknowns = 0;
  double weightedSquares = 0;  // of the residuals at the current coordinates
  int observations = 0;
};

// Column of the north coordinate of station `s` (1 .. n - 1), or -1 for a held one.
int ColumnOf(std::size_t s, std::size_t count) {
  return s == 0 || s == count ? -1 : static_cast<int>(2 * (s - 1));
}

// Adds one observation: residual `misfit` (observed minus computed), weight `weight`, and its
// derivatives by the north and east of the start (`d0n`, `d0e`) and of the end (the
// negatives) of a course from station `a` to `b`.
void AddObservation(Normals& normals, int a, int b, double dn, double de, double misfit,
                    double weight) {
  int columns[4] = {a, a < 0 ? -1 : a + 1, b, b < 0 ? -1 : b + 1};
  double derivatives[4] = {-dn, -de, dn, de};
  for (int i = 0; i < 4; ++i) {
    if (columns[i] < 0) continue;
    normals.right(columns[i]) += derivatives[i] * weight * misfit;
    for (int j = 0; j < 4; ++j)
      if (columns[j] >= 0)
        normals.matrix.emplace_back(columns[i], columns[j],
                                    derivatives[i] * weight * derivatives[j]);
  }
  normals.weightedSquares += weight * misfit * misfit;
  ++normals.observations;
}

double Wrapped(double radians) {
  return std::remainder(radians, 2.0 * std::numbers::pi);
}

Normals NormalsAt(const std::vector<Station>& stations, const std::vector<Course>& observed,
                  const Sigmas& sigmas) {
  std::size_t count = observed.size();
  int unknowns = static_cast<int>(2 * (count - 1));
  Normals normals{{}, Eigen::VectorXd::Zero(unknowns), unknowns, 0, 0};
  normals.matrix.reserve(count * 32);
  double angle = sigmas.angle / 3600.0 * std::numbers::pi / 180.0;
  for (std::size_t k = 0; k < count; ++k) {
    const Station& from = stations[k];
    const Station& to = stations[(k + 1) % stations.size()];
    double dn = to.north - from.north, de = to.east - from.east;
    double length = std::hypot(dn, de);
    double measured = std::hypot(observed[k].north, observed[k].east);
    int a = ColumnOf(k, count), b = ColumnOf(k + 1, count);
    double sigma = sigmas.distance + sigmas.ppm * 1e-6 * measured;
    double weight = 1.0 / (sigma * sigma);
    if (measured < kExactClosure || length <= 0) {
      // No direction to observe: the call holds its end on its start, north and east.
      AddObservation(normals, a, b, 1, 0, observed[k].north - dn, weight);
      AddObservation(normals, a, b, 0, 1, observed[k].east - de, weight);
      continue;
    }
    AddObservation(normals, a, b, dn / length, de / length, measured - length, weight);
    double misfit = Wrapped(std::atan2(observed[k].east, observed[k].north) - std::atan2(de, dn));
    double squared = length * length;
    AddObservation(normals, a, b, -de / squared, dn / squared, misfit, 1.0 / (angle * angle));
  }
  return normals;
}

}  // namespace

std::optional<LeastSquaresFit> LeastSquares(const std::vector<Course>& courses,
                                            const Sigmas& sigmas, std::string& error) {
  if (!(sigmas.distance > 0) || !(sigmas.ppm >= 0) || !(sigmas.angle > 0) ||
      !std::isfinite(sigmas.distance + sigmas.ppm + sigmas.angle)) {
    error = "the standard errors of least squares must be finite and above 0";
    return std::nullopt;
  }
  std::size_t count = courses.size();
  // Stations 0 .. count - 1; the end of the last course is station 0 again.
  std::vector<Station> stations(count);
  for (std::size_t k = 1; k < count; ++k)
    stations[k] = {stations[k - 1].north + courses[k - 1].north,
                   stations[k - 1].east + courses[k - 1].east};
  bool settled = count < 2;
  for (int iteration = 0; iteration < kMostIterations && !settled; ++iteration) {
    Normals normals = NormalsAt(stations, courses, sigmas);
    Eigen::SparseMatrix<double> matrix(normals.unknowns, normals.unknowns);
    matrix.setFromTriplets(normals.matrix.begin(), normals.matrix.end());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(matrix);
    Eigen::VectorXd step = solver.solve(normals.right);
    double smallest = solver.vectorD().cwiseAbs().minCoeff();
    double largest = solver.vectorD().cwiseAbs().maxCoeff();
    if (solver.info() != Eigen::Success || !(smallest > 1e-12 * largest) || !step.allFinite()) {
      error = "least squares cannot fix every station of this loop from its calls";
      return std::nullopt;
    }
    for (std::size_t k = 1; k < count; ++k) {
      stations[k].north += step(static_cast<int>(2 * (k - 1)));
      stations[k].east += step(static_cast<int>(2 * (k - 1) + 1));
    }
    settled = step.cwiseAbs().maxCoeff() < kSettled;
  }
  if (!settled) {
    error = "least squares does not settle on this loop";
    return std::nullopt;
  }
  Normals last = NormalsAt(stations, courses, sigmas);
  LeastSquaresFit fit;
  for (std::size_t k = 0; k < count; ++k) {
    const Station& from = stations[k];
    const Station& to = stations[(k + 1) % count];
    fit.courses.push_back({to.north - from.north, to.east - from.east});
  }
  int redundancy = last.observations - static_cast<int>(2 * (count - 1));
  fit.unitWeightError = redundancy > 0 ? std::sqrt(last.weightedSquares / redundancy) : 0;
  return fit;
}

}  // namespace q2::cogo
