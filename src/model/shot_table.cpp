#include "model/shot_table.h"

namespace q2 {

std::int16_t FindStation(const ShotTable& table, const std::string& name) {
  int top = table.RowCount - 1;
  if (top > kRowBound) top = kRowBound;
  for (int r = top; r >= 1; --r) {
    if (table.To[r] == name) return static_cast<std::int16_t>(r);
  }
  return 0;
}

}  // namespace q2
