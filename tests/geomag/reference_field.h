// A second evaluation of the two models, written from their published definitions and the
// raw files, for checking the library: its own readers, the Cox-de Boor recursion of the
// B-splines, Schmidt semi-normalised Legendre functions by their recursion, and the
// geodetic to geocentric conversion on WGS84.
#pragma once
#include <string>
#include <vector>

namespace q2::geomag::test {

// The whole text of a file of data/geomag.
std::string ModelText(const std::string& file);

// Gauss coefficients g[n][m] and h[n][m] in nT.
struct Coefficients {
  std::vector<std::vector<double>> g;
  std::vector<std::vector<double>> h;
};

class ReferenceModel {
 public:
  // Reads IGRF13.shc or gufm1_data.txt.
  static ReferenceModel Igrf();
  static ReferenceModel Gufm1();

  // The coefficients at a decimal year.
  Coefficients At(double year) const;

 private:
  int degree_ = 0;
  int order_ = 0;                     // 2: linear between epochs, 4: cubic B-splines
  std::vector<double> times_;         // epochs (order 2) or knots (order 4)
  std::vector<Coefficients> values_;  // per epoch or per spline
};

// Declination, degrees east, of coefficients `c` at a geodetic point on WGS84 (degrees).
// `geodetic` false treats the latitude as geocentric on a sphere of radius 6371.2 km.
double ReferenceDeclination(const Coefficients& c, double latitude, double longitude,
                            bool geodetic = true);

}  // namespace q2::geomag::test
