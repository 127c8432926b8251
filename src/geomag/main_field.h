// The main field of a model at a point on the WGS84 ellipsoid, by GeographicLib's spherical
// harmonic sums on the model's Gauss coefficients.
#pragma once
#include "geomag/gauss_model.h"

namespace q2::geomag {

// The reference radius of the models' spherical harmonic sums, metres.
inline constexpr double kReferenceRadius = 6371200.0;

// Geodetic components of a field, or of its rate of change: north (X), east (Y) and down (Z)
// along the ellipsoid's normal, in nT (nT per year for a rate).
struct FieldVector {
  double north = 0;
  double east = 0;
  double down = 0;
};

struct FieldAndRate {
  FieldVector field;
  FieldVector rate;
};

// The field of `model` at `year` (finite) at geodetic `latitude` (degrees, -90 to 90) and
// `longitude` (degrees) on the surface of the WGS84 ellipsoid (height 0). At a pole the
// north and east axes are those of the meridian `longitude`.
FieldAndRate MainField(const GaussModel& model, double latitude, double longitude, double year);

}  // namespace q2::geomag
