#include "model/unit_tables.h"

namespace q2 {
namespace {

struct SubUnitRow {
  std::int16_t index;
  float fraction;
  const char* label;
};

constexpr SubUnitRow kSubUnits[] = {
    {0, 1.0f / 12.0f, "inches"},
    {2, 0.04f, "links"},
    {4, 0.01f, "links"},
    {6, 1.0f / 36.0f, "inches"},
};

int FindKey(const std::vector<UnitRow>& rows, char key) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].name.empty() && rows[i].name[0] == key) return static_cast<int>(i);
  }
  return -1;
}

char KeyOf(const std::vector<UnitRow>& rows, int index) {
  if (index < 0 || index >= static_cast<int>(rows.size()) || rows[index].name.empty()) return '?';
  return rows[index].name[0];
}

}  // namespace

int UnitTables::FindDirection(char key) const {
  return FindKey(direction, key);
}
int UnitTables::FindDistance(char key) const {
  return FindKey(distance, key);
}
char UnitTables::DirectionKey(int index) const {
  return KeyOf(direction, index);
}
char UnitTables::DistanceKey(int index) const {
  return KeyOf(distance, index);
}

float SubUnitOf(std::int16_t distanceIndex) {
  for (const auto& row : kSubUnits)
    if (row.index == distanceIndex) return row.fraction;
  return 0;
}

std::string SubUnitLabel(std::int16_t distanceIndex) {
  for (const auto& row : kSubUnits)
    if (row.index == distanceIndex) return row.label;
  return {};
}

}  // namespace q2
