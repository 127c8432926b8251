// The unmeasured side of a tract ("thence direct to the point of beginning", "thence with
// the meanders of the river to the beginning"): a call marked computed, whose course is the
// one that closes the tract.
#pragma once
#include <string>

#include "tract/tract.h"

namespace q2::tract {

// Gives the computed call of `tract` the azimuth (as written, before the tract's
// declination) and the distance that bring the end of the last call onto the beginning
// corner, along the calls that lead back to it; a tract with no computed call is left as it
// is. False, with a one-line reason in `error` and the tract unchanged, when more than one
// call is computed ("calls 3 and 5 are both unmeasured: only one side can be computed") or
// the computed call does not lie on the way from the beginning corner to the last call's end.
bool CloseComputedCall(Tract& tract, std::string& error);

}  // namespace q2::tract
