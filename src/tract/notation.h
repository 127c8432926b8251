// How the tools write angles, lengths and areas: the bearing notations of deeds and field
// books, and one table of length units and one of area units. Texts are UTF-8 (° ′ ″ are
// written as ° ' ").
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace q2::tract {

// How a direction is written.
struct AngleNotation {
  bool quadrant = true;  // "N 45°30'15\" E" (true) or an azimuth "45°30'15\"" (false)
  bool dms = true;       // degrees, minutes and seconds (true) or decimal degrees (false)
  int decimals = 0;      // decimals of the seconds (dms) or of the degrees (decimal), 0 to 9
};

// Reads a `--angles` value: "quadrant", "azimuth", "dms" (quadrant in d-m-s), "decimal"
// (azimuth in decimal degrees), or two of them joined by a comma ("quadrant,decimal",
// "azimuth,dms"). Decimals are 0 for d-m-s and 4 for decimal degrees. Empty on anything else.
std::optional<AngleNotation> AngleNotationNamed(std::string_view text);

// The text of an azimuth in degrees (any finite value; brought into 0..360) in `notation`:
//   quadrant, dms:      "N 45°30'15\" E"   (the cardinal directions: "N 0°00'00\" E",
//                                           "N 90°00'00\" E", "S 0°00'00\" E", "S 90°00'00\" W")
//   azimuth, dms:       "45°30'15\""
//   quadrant, decimal:  "N 45.5042° E"
//   azimuth, decimal:   "45.5042°"
// Minutes and seconds take two digits. Rounding happens once, on the azimuth, so the quadrant
// and the angle always agree and a rounded 60" or 60' carries into the next unit.
std::string BearingText(double azimuth, const AngleNotation& notation);

// A unit of length: one row of the table below.
struct LengthUnit {
  const char* key;        // what `--units` takes: "ft", "m", "ch", ...
  const char* name;       // "feet", "metres", "chains", ...
  const char* symbol;     // written after a number: "ft", "m", "ch", ...
  double feet;            // feet per unit
  const char* subSymbol;  // the sub-unit of compound lengths ("lk"), or nullptr
  int subPerUnit;         // sub-units per unit (100 links a chain, 25 a rod), 0 when none
};

// Every length unit the tools read and write: feet, metres, Gunter's chains (100 links),
// rods/poles/perches (25 links), yards, ropes (20 ft), miles, the Texas vara (33 1/3 in),
// the New Mexico vara (2.7424 ft), the California vara (33.372 in) and the arpent (191.835
// ft; 191.994 ft in Louisiana, 192.50 ft in Missouri). The interactive program keeps its own
// table.
std::span<const LengthUnit> LengthUnits();

// The keys of LengthUnits() in order, joined by ", ": "ft, m, ch, ...", for messages.
std::string LengthUnitKeys();

// The row whose key is `key`; nullptr when there is none.
const LengthUnit* LengthUnitNamed(std::string_view key);

// "825.00 ft": `feet` in `unit`, `decimals` decimals, the unit's symbol after a blank.
std::string LengthText(double feet, const LengthUnit& unit, int decimals = 2);

// "12 ch 50 lk", "3 rd 4.5 lk": whole units and the sub-units left over (with `decimals`
// decimals, no trailing zeros), for a unit with a sub-unit; LengthText otherwise. The
// sub-units are rounded first, so "12 ch 100 lk" never appears.
std::string CompoundLengthText(double feet, const LengthUnit& unit, int decimals = 2);

// A unit of area: one row of the table below.
struct AreaUnit {
  const char* key;    // "sqft", "acres", "roods", "ha", "sqm"
  const char* name;   // "square feet", "acres", ...
  double squareFeet;  // square feet per unit
};

// Square feet, acres, roods, hectares, square metres.
std::span<const AreaUnit> AreaUnits();

// "2.2957 acres": `squareFeet` in `unit`, with `decimals` decimals and the unit's name.
std::string AreaText(double squareFeet, const AreaUnit& unit, int decimals);

// True when `a` and `b` hold the same letters, upper and lower case alike ("A4" and "a4"):
// how the tools match the names a user types against the keys of their tables.
bool SameLetters(std::string_view a, std::string_view b);

// Fixed-point text of a finite value with `decimals` decimals (0 to 9), rounded half away
// from zero, never "-0.00".
std::string FixedText(double value, int decimals);

}  // namespace q2::tract
