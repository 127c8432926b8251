// The direction-unit and distance-unit tables and their sub-units. Inside the program a
// direction is an azimuth in degrees and a distance is in feet; these tables link them to
// the units the user types and reads. Each unit is one row of kDirectionUnits or
// kDistanceUnits; the checks below the tables prove every key unique and every row complete.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace q2 {

// One unit: the key that picks it (the first character of its name, so the name and the key
// cannot disagree), degrees or feet per unit, its CP437 name, and its sub-unit: the fraction
// of the unit that one sub-unit makes and the sub-unit's name (0 and "" for a unit without).
struct UnitDefinition {
  char key;
  float factor;
  const char* name;
  float subUnit;
  const char* subUnitLabel;
};

// CP437 names: \xF8 is the degree sign, \xE3 is pi, \xF1 is plus-or-minus.
// clang-format off
inline constexpr UnitDefinition kDirectionUnits[] = {
    {'A', 1.0f,      "Azimuth, 360\xF8 full circle",    0, ""},
    {'Q', 1.0f,      "Quadrants, i.e. S 34\xF8 W",      0, ""},
    {'G', .9f,       "Gradians, 400 grad full circle",  0, ""},
    {'M', .05625f,   "Mils, 6400 mil full circle",      0, ""},
    {'R', 57.29578f, "Radians, 2\xE3 rad full circle",  0, ""},
    {'S', 1.0f,      "Semis, \xF1" "180\xF8",           0, ""},
};

// The last row is the user-defined unit, whose length the user sets (2.64 feet at start).
inline constexpr UnitDefinition kDistanceUnits[] = {
    {'F', 1.0f,       "Feet",                          1.0f / 12.0f, "inches"},
    {'M', 3.2808333f, "Meters",                        0,            ""},
    {'P', 16.5f,      "Poles, perches, or rods",       0.04f,        "links"},
    {'R', 20.0f,      "Ropes",                         0,            ""},
    {'G', 66.0f,      "Gunter's chains of 100 links",  0.01f,        "links"},
    {'N', 2.7424f,    "New Mexico vara",               0,            ""},
    {'T', 2.78f,      "Texas vara",                    1.0f / 36.0f, "inches"},
    {'Y', 3.0f,       "Yards",                         0,            ""},
    {'U', 2.64f,      "User defined",                  0,            ""},
};
// clang-format on

constexpr std::int16_t kQuadrantUnit = 1;     // direction row: quadrant bearings
constexpr std::int16_t kSemiUnit = 5;         // direction row: semicircles, -180 to 180
constexpr std::int16_t kMetresUnit = 1;       // distance row: metres
constexpr std::int16_t kPolesUnit = 2;        // distance row: poles, perches or rods
constexpr std::int16_t kUserDefinedUnit = 8;  // distance row: the user-defined unit

// True when every row has a name that begins with its key, a positive factor, a sub-unit
// fraction below 1 with a label exactly when it has one, and no key is used twice.
template <std::size_t N>
constexpr bool UnitRowsComplete(const UnitDefinition (&rows)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    const UnitDefinition& r = rows[i];
    if (r.name == nullptr || r.name[0] != r.key || !(r.factor > 0)) return false;
    if (r.subUnit < 0 || r.subUnit >= 1 || (r.subUnit > 0) != (r.subUnitLabel[0] != '\0'))
      return false;
    for (std::size_t j = 0; j < i; ++j)
      if (rows[j].key == r.key) return false;
  }
  return true;
}

static_assert(UnitRowsComplete(kDirectionUnits), "direction units: keys unique, rows complete");
static_assert(UnitRowsComplete(kDistanceUnits), "distance units: keys unique, rows complete");
static_assert(kDirectionUnits[kQuadrantUnit].key == 'Q' && kDirectionUnits[kSemiUnit].key == 'S');
static_assert(kDistanceUnits[kMetresUnit].key == 'M' && kDistanceUnits[kPolesUnit].key == 'P');
static_assert(static_cast<std::size_t>(kUserDefinedUnit) == std::size(kDistanceUnits) - 1 &&
                  kDistanceUnits[kUserDefinedUnit].key == 'U',
              "the user-defined unit is the last distance row");

// A unit as the program keeps it: the user-defined length changes during a run.
struct UnitRow {
  float factor;      // degrees per unit (directions) or feet per unit (distances)
  std::string name;  // CP437; its first character is the key that picks the row
};

struct UnitTables {
  std::int16_t DirectionUnitLast = -1;  // highest index of `direction`
  std::int16_t DistanceUnitLast = -1;   // highest index of `distance`
  std::vector<UnitRow> direction;       // rows 0..DirectionUnitLast
  std::vector<UnitRow> distance;        // rows 0..DistanceUnitLast

  // Row picked by a key (compared with the first character of each name, from row 0);
  // -1 when no name begins with it.
  int FindDirection(char key) const;
  int FindDistance(char key) const;
  // The first character of a row's name; '?' for an index outside the table.
  char DirectionKey(int index) const;
  char DistanceKey(int index) const;
};

// The tables as every run starts them: the rows of kDirectionUnits and kDistanceUnits.
UnitTables StandardUnitTables();

// Fraction of a unit that one sub-unit of distance row `distanceIndex` makes (1/12 for feet);
// 0 for a row without sub-units or an index outside the table.
float SubUnitOf(std::int16_t distanceIndex);

// "inches" or "links" for the rows with a sub-unit, empty for the others.
std::string SubUnitLabel(std::int16_t distanceIndex);

}  // namespace q2
