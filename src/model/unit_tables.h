// The direction-unit and distance-unit tables and the sub-unit table. Inside the program a
// direction is an azimuth in degrees and a distance is in feet; these tables link them to
// the units the user types and reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace q2 {

constexpr std::int16_t kQuadrantUnit = 1;  // direction row: quadrant bearings
constexpr std::int16_t kSemiUnit = 5;      // direction row: semicircles, -180 to 180
constexpr std::int16_t kMetresUnit = 1;    // distance row: metres
constexpr std::int16_t kPolesUnit = 2;     // distance row: poles, perches or rods

struct UnitRow {
  float factor;      // degrees per unit (directions) or feet per unit (distances)
  std::string name;  // CP437; its first character is the key that picks the row
};

struct UnitTables {
  std::int16_t DirectionUnitLast = -1;  // highest index, from the table-size row
  std::int16_t DistanceUnitLast = -1;   // highest index; that row is the user-defined unit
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

// Fraction of a unit that one sub-unit makes: 1/12 for feet (inches), .04 for poles and .01
// for Gunter's chains (links), 1/36 for the Texas vara; 0 for every other index.
float SubUnitOf(std::int16_t distanceIndex);

// "inches" or "links" for the rows with a sub-unit, empty for the others.
std::string SubUnitLabel(std::int16_t distanceIndex);

}  // namespace q2
