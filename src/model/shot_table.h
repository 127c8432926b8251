// The shot table: ten parallel arrays of rows 0 to RowBound. Row 0 is the header row, row 1
// the beginning corner, shots follow from row 2. Directions are azimuths in degrees as
// entered (declination not applied); distances, increments and sums are feet.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace q2 {

constexpr std::int16_t kRowBound = 100;  // highest row index
constexpr int kRows = kRowBound + 1;

struct ShotTable {
  std::array<std::string, kRows> To;
  std::array<std::string, kRows> From;
  std::array<float, kRows> Direction{};
  std::array<float, kRows> Distance{};
  std::array<std::string, kRows> Data;  // the entry record: what was typed, with markers
  std::array<float, kRows> NorthIncrement{};
  std::array<float, kRows> EastInc{};
  std::array<float, kRows> NorthSum{};
  std::array<float, kRows> EastSum{};
  std::array<std::string, kRows> Remark;
  std::int16_t RowCount = 0;  // rows in use; the next shot goes into row RowCount
};

// Station-naming state of the shot dialogue; lives for the whole run.
struct StationNaming {
  std::string StationPrefix;             // put before every TO name S numbers or is typed
  std::string NextStationNumber = "00";  // exactly two characters
  bool AutoNumber = false;
  std::int16_t SuffixCode = 33;  // appended to a duplicate TO name
  std::string DefaultFrom;       // FROM offered by the shot dialogue
};

// The highest row from RowCount - 1 down to 1 whose To equals `name` exactly; 0 if none.
std::int16_t FindStation(const ShotTable& table, const std::string& name);

}  // namespace q2
