// How far the tract's plane reaches on the earth: a georeferenced export (--origin, --crs)
// lays the plane on the earth by an azimuthal equidistant projection about the beginning
// corner, which keeps every distance and bearing from the corner but stretches lengths across
// the tract the farther they lie from it, and wraps a point past the far side of the earth
// round onto the near side.
#pragma once
#include <string>

#include "export/export_features.h"

namespace q2::exports {

// Half the circumference of the earth, in feet: no point of the plane farther than this from
// the corner has a place on the earth that keeps its distance from the corner (the meridian's
// half is 20,004 km, the equator's 20,038; the smaller, rounded down).
inline constexpr double kFarSideFeet = 20'000'000 / 0.3048;
// The stretch of lengths across the tract past which an export warns: a part in 10,000, at
// about 156 km from the corner.
inline constexpr double kStretchWarned = 1e-4;

struct PlaneReach {
  std::string refusal;  // a point lies past the far side of the earth: the export cannot be
                        // made ("the tract reaches 24,140 km from its beginning corner, ...")
  std::string warning;  // else, lengths across the tract stretched by more than kStretchWarned
};

// The farthest any station, line or ring point of `features` lies from the beginning corner,
// in feet.
double FarthestFromCorner(const Features& features);

// What laying `features` on the earth about their beginning corner does to them: a refusal
// when a point lies kFarSideFeet or more from the corner, else a warning when lengths across
// them are stretched by more than kStretchWarned ("1 part in 3,900", "40 %"; on a sphere of the
// earth's mean radius, at c radians from the corner, by c / sin(c) - 1); both empty when the plane
// lays them truly.
PlaneReach ReachOnTheEarth(const Features& features);

}  // namespace q2::exports
