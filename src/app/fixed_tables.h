// The fixed tables of the program as one stream of values, read once at start-up in this
// order: the table-size row (highest index of the video-mode, printer, direction-unit and
// distance-unit tables), the video rows, the printer rows, the direction-unit rows and the
// distance-unit rows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace q2 {

struct Program;

class FixedTableStream {
 public:
  FixedTableStream();
  std::int16_t ReadInt();
  float ReadSingle();
  std::string ReadText();

 private:
  std::size_t next_ = 0;
};

// Reads the size row, lets DetectAdapter read and test the video rows, then reads the
// printer rows (keeping each printer's density for the chosen video row) and the unit rows.
void LoadFixedTables(Program& p);

}  // namespace q2
