// Shot tables filled by hand for the closure tests, and runs of C on them from the menu.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/main_menu.h"
#include "model/shot_table.h"
#include "platform/backend.h"
#include "test_support.h"

namespace q2::test {

// One shot of a hand-made table: its TO name and its north and east increments in feet.
struct Leg {
  const char* to;
  float north;
  float east;
};

// Row 0 a header, row 1 the beginning corner "00" at 0, 0, then one row per leg, each from
// the row before, with its direction, distance and running sums.
inline ShotTable LoopTable(std::initializer_list<Leg> legs) {
  ShotTable t;
  t.To[0] = "Data for TOLBERN0. ver 2.01";
  t.From[0] = "A program to plat a deed.";
  t.To[1] = "00";
  t.RowCount = 2;
  for (const Leg& leg : legs) {
    int r = t.RowCount++;
    t.To[r] = leg.to;
    t.From[r] = t.To[r - 1];
    t.NorthIncrement[r] = leg.north;
    t.EastInc[r] = leg.east;
    t.Distance[r] = std::hypot(leg.north, leg.east);
    float azimuth = std::atan2(leg.east, leg.north) * 180 / 3.14159265f;
    t.Direction[r] = azimuth < 0 ? azimuth + 360 : azimuth;
    t.NorthSum[r] = t.NorthSum[r - 1] + leg.north;
    t.EastSum[r] = t.EastSum[r - 1] + leg.east;
  }
  return t;
}

// What a run of C followed by Q left: the screen log and the table.
struct ClosureRun {
  std::string log;
  ShotTable table;
  bool keysRanOut = false;
  std::int16_t dataChanged = 0;
};

// Loads the fixed tables, puts `table` in place, and runs the menu on "C", `answers`, "Q"
// (and "Y" to "Are you Saved? Y" when a distribution left unsaved coordinates).
inline ClosureRun RunClose(const ShotTable& table, std::string_view answers,
                           std::int16_t distanceOutUnit = 0) {
  TestProgram t("C" + std::string(answers) + "QY");
  t.LoadTables();
  t.P().shots = table;
  t.P().params.DistanceOutUnit = distanceOutUnit;
  ClosureRun run;
  try {
    MainMenu(t.P());
  } catch (const InputEnded&) {
    run.keysRanOut = true;
  }
  run.log = t.Log();
  run.table = t.P().shots;
  run.dataChanged = t.P().DataChanged;
  return run;
}

// The first line of `log` that begins with `start`; "<none>" when there is none.
inline std::string LineStarting(const std::string& log, std::string_view start) {
  std::size_t at = 0;
  while (at < log.size()) {
    std::size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    std::string_view line(log.data() + at, end - at);
    if (line.starts_with(start)) return std::string(line);
    at = end + 1;
  }
  return "<none>";
}

// Row r must have moved back by the share of the misclosure that the increments of rows 1
// to r carry: the east increments for north, the north increments for east.
inline void ExpectRunningCorrection(const ShotTable& before, const ShotTable& after, float misNorth,
                                    float misEast) {
  int last = before.RowCount - 1;
  double northTotal = 0, eastTotal = 0;
  for (int r = 1; r <= last; ++r) {
    northTotal += std::fabs(before.NorthIncrement[r]);
    eastTotal += std::fabs(before.EastInc[r]);
  }
  double northSoFar = 0, eastSoFar = 0;
  for (int r = 1; r <= last; ++r) {
    northSoFar += std::fabs(before.NorthIncrement[r]);
    eastSoFar += std::fabs(before.EastInc[r]);
    EXPECT_NEAR(after.NorthSum[r], before.NorthSum[r] - misNorth * eastSoFar / eastTotal, 1e-3)
        << r;
    EXPECT_NEAR(after.EastSum[r], before.EastSum[r] - misEast * northSoFar / northTotal, 1e-3) << r;
  }
}

}  // namespace q2::test
