// Survex survey data (.svx), written by hand: plain text that Survex's cavern processes.
#pragma once
#include <string>
#include <vector>

#include "export/georeference.h"
#include "export/gis_module.h"
#include "tract/tract.h"

namespace q2::exports {

// The survey data of `tract`: one leg a call, from, to, tape in the program's feet, compass
// as written (the azimuth of the chord for a curve, the curve's figures in a comment), clino
// 0, each remark as a comment (on one line, control characters as blanks). The tract's declination
// goes in a *declination command; the basis rotation (degrees clockwise) and the grid convergence
// at the corner in a *calibrate compass; the grid scale factor at the corner in the tape's *units
// factor. Station names are made Survex names (letters, digits, '_' and '-'; others become '_', a
// repeated result gets a suffix), with the original name in a comment where it changed. The
// beginning corner is fixed: at 0 0 0 for kLocal; in `where`'s projected system (which is then also
// the output system) for kProjected; at its longitude and latitude, with an azimuthal equidistant
// output system about it, for kOrigin. `placement` is needed (and used) only for a georeference.
// When the calls close (ClosesOnTheBeginning) the last leg ends on the beginning station, so
// that the data hold the loop and its last corner is not a station of its own.
// A tract's ties are legs from their marks to the beginning corner, its witnesses splay legs
// from their corners. The survey is named `survey`.
std::string SurvexText(const tract::Tract& tract, double rotation, const Georeference& where,
                       const CornerPlacement& placement, const std::string& survey = "tract");

// The surveys of every tract of a description: one survey named "tract" for one tract, else
// "tract1", "tract2", ..., each fixed at its own beginning corner.
std::string SurvexText(const std::vector<tract::Tract>& tracts, double rotation,
                       const Georeference& where, const CornerPlacement& placement);

}  // namespace q2::exports
