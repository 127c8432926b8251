// The words and numbers a plat writes: bearings and lengths in the notation asked for (or as
// the tract writes them), the area and the declination.
#pragma once
#include <string>

#include "plat/plain_texts.h"
#include "plat/plat.h"
#include "tract/tract.h"

namespace q2::plat {

// The call's bearing: in `options.angles` when given, else as the tract writes it (Shortened),
// else in quadrant degrees, minutes and seconds; a computed side's always as computed.
std::string BearingLabel(const tract::Call& call, const PlatOptions& options);

// The call's distance: in `options.units` when given, else as the tract writes it
// (Shortened), else in feet with two decimals; a computed side's as computed, with
// "(computed)" after it.
std::string DistanceLabel(const tract::Call& call, const PlatOptions& options);

// What a witness is, its bearing and its distance from its corner, each as the description
// writes it unless `options` ask otherwise: "white oak 12 in. N 10 W 15 links".
std::string WitnessLabel(const tract::Witness& witness, const PlatOptions& options);

// A length in feet, in `options.units` (feet when none) with two decimals: "825.00 ft".
std::string LengthLabel(double feet, const PlatOptions& options);

// An angle in degrees as degrees, minutes and seconds: "12°30'00\"".
std::string AngleLabel(double degrees);

// "43,560 sq ft (1.0000 acres)", or in square metres and hectares when `options.units` is
// metres.
std::string AreaLabel(double squareFeet, const PlatOptions& options);

}  // namespace q2::plat
