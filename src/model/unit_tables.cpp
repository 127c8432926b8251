#include "model/unit_tables.h"

#include <iterator>

namespace q2 {
namespace {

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

template <std::size_t N>
std::vector<UnitRow> RowsOf(const UnitDefinition (&definitions)[N]) {
  std::vector<UnitRow> rows;
  for (const UnitDefinition& d : definitions) rows.push_back({d.factor, d.name});
  return rows;
}

const UnitDefinition* DistanceDefinition(std::int16_t index) {
  if (index < 0 || index >= static_cast<int>(std::size(kDistanceUnits))) return nullptr;
  return &kDistanceUnits[index];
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

UnitTables StandardUnitTables() {
  UnitTables tables;
  tables.direction = RowsOf(kDirectionUnits);
  tables.distance = RowsOf(kDistanceUnits);
  tables.DirectionUnitLast = static_cast<std::int16_t>(tables.direction.size() - 1);
  tables.DistanceUnitLast = static_cast<std::int16_t>(tables.distance.size() - 1);
  return tables;
}

float SubUnitOf(std::int16_t distanceIndex) {
  const UnitDefinition* d = DistanceDefinition(distanceIndex);
  return d ? d->subUnit : 0;
}

std::string SubUnitLabel(std::int16_t distanceIndex) {
  const UnitDefinition* d = DistanceDefinition(distanceIndex);
  return d ? d->subUnitLabel : "";
}

}  // namespace q2
