// The declination a deed tool applies to a tract, and where it came from, for the reports
// that state it. In order: an explicit --declination, the tract's own "Declination:" value,
// or the geomagnetic models at the place and date of --at and --date or of the tract's
// "Location:" and "Date:" lines.
#pragma once
#include <string>

#include "geomag/declination.h"
#include "tract/tract.h"

namespace CLI {
class App;
}

namespace q2::tools {

// The options' texts as given; empty when not given.
struct DeclinationInputs {
  std::string declination;      // --declination: "5.5E", "W4°30'", "-3.25" (east positive)
  std::string at;               // --at LAT,LON
  std::string date;             // --date YYYY-MM-DD (or any date ReadDate takes)
  std::string atName = "--at";  // what the source calls the place given as `at` ("--origin")
};

// Declares --declination, --at and --date on `command`, bound to `inputs`.
void AddDeclinationOptions(CLI::App& command, DeclinationInputs& inputs);

// The reader of the model files shipped with the program (ReadShippedFile, folder geomag).
geomag::ModelFileReader ShippedModelReader();

// Sets `tract.declination` from the first of: --declination (source "--declination"); the
// tract's declination already read from its "Declination:" line (kept as it is); the models
// at a place and a date, each from its option or else from the tract's line (source
// "IGRF-13 at 40.500000 N, 75.250000 W on 2020-06-01, place and date from --at and --date",
// with
// "; extrapolated 1.5 years past 2025.0" when so). With no place or no date from either
// the tract keeps no declination. Returns false with a one-line reason in `error`, the
// tract unchanged, for a --declination, place or date that cannot be read (a place or date
// the user gave or the tract's lines hold) or a date or place the models refuse.
bool GiveDeclination(const DeclinationInputs& inputs, tract::Tract& tract,
                     geomag::DeclinationCalculator& calculator, std::string& error);

// The report's line: "Declination: 7°31' W (-7.5217°), from SOURCE", or "Declination: none".
std::string DeclinationLine(const tract::Tract& tract);

}  // namespace q2::tools
