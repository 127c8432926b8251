#include "survey/distance_entry.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace q2 {
namespace {

constexpr std::int16_t kFeet = 0, kMeters = 1, kPoles = 2, kChains = 4, kNewMexicoVara = 5,
                       kTexasVara = 6, kUser = 8;

struct DistanceCase {
  std::int16_t unit;
  std::string_view keys;  // what is typed; a refused entry is followed by an accepted one
  const char* screen;     // the screen rows the step leaves
  const char* data;       // the tokens it appends to the row's entry record
  std::int16_t unitAfter;
};

void CheckDistanceStep(const DistanceCase& c) {
  test::TestProgram t(c.keys);
  t.LoadTables();
  Program& p = t.P();
  p.params.DistanceInUnit = c.unit;
  p.params.InSubUnit = SubUnitOf(c.unit);
  p.shots.RowCount = 2;
  try {
    EXPECT_EQ(DistanceStep(p, 2), StepEnd::kValue);
  } catch (const InputEnded&) {
    ADD_FAILURE() << "the step asked for more keys";
  }
  EXPECT_EQ(t.ScreenText(), c.screen);
  EXPECT_EQ(p.shots.Data[2], c.data);
  EXPECT_EQ(p.params.DistanceInUnit, c.unitAfter);
  EXPECT_EQ(p.params.InSubUnit, SubUnitOf(c.unitAfter));
}

TEST(DistanceEntry, EveryUnitFormAndWarning) {
  const DistanceCase cases[] = {
      {kFeet, "100\r", "Distance 100   Distance is  100\n", " t100F", kFeet},
      {kFeet, "12/6\r", "Distance 12/6   Distance is  12.5\n", " t12/6F", kFeet},
      {kFeet, "12/12\r", "Distance 12/12   Distance is  13\n", " t12/12F", kFeet},
      {kFeet, "12/13\r", "Distance 12/13 Value out of range error 13\n   Distance is  13.08333\n",
       " t12/13F", kFeet},
      {kMeters, "100\r", "Distance 100   Distance is  328.0833\n", " t100M", kMeters},
      {kMeters, "100/50\r", "Distance 100/50   Distance is  328.0833\n", " t100/50M", kMeters},
      {kChains, "2/50\r", "Distance 2/50   Distance is  165\n", " t2/50G", kChains},
      {kPoles, "3/5\r", "Distance 3/5   Distance is  52.8\n", " t3/5P", kPoles},
      {kTexasVara, "10/18\r", "Distance 10/18   Distance is  29.19\n", " t10/18T", kTexasVara},
      {kNewMexicoVara, "10/18\r", "Distance 10/18   Distance is  27.424\n", " t10/18N",
       kNewMexicoVara},
      {kFeet, "-5\r", "Distance -5 Value out of range error   Distance is -5\n", " t-5F", kFeet},
      {kFeet, "\r", "Distance    Distance is  0\n", " tF", kFeet},
      {kFeet, "-12/6\r", "Distance -12/6 Value out of range error   Distance is -11.5\n",
       " t-12/6F", kFeet},
      {kChains, "1/100\r", "Distance 1/100   Distance is  132\n", " t1/100G", kChains},
      // The unit changed on the fly stays in force.
      {kFeet, "M\r100\r",
       "Distance M Distance unit changed on the fly to Meters\n"
       "Distance 100   Distance is  328.0833\n",
       " t100M", kMeters},
      {kFeet, "m\r100\r",
       "Distance m Distance unit changed on the fly to Meters\n"
       "Distance 100   Distance is  328.0833\n",
       " t100M", kMeters},
      {kFeet, "U\r2.5\r10\r",
       "Distance U Distance unit changed on the fly to User defined\n"
       "Distance unit, in feet ? 2.5Distance 10   Distance is  25\n",
       " t10U{ 2.5}", kUser},
      {kFeet, "U\rx\r2.5\r10\r",
       "Distance U Distance unit changed on the fly to User defined\n"
       "Distance unit, in feet ? x\nRedo from start\n"
       "Distance unit, in feet ? 2.5Distance 10   Distance is  25\n",
       " t10U{ 2.5}", kUser},
      // Enter keeps the unit's length (2.64 at start); 0 or less is refused and asked again.
      {kFeet, "U\r\r10\r",
       "Distance U Distance unit changed on the fly to User defined\n"
       "Distance unit, in feet ? Distance 10   Distance is  26.4\n",
       " t10U{ 2.64}", kUser},
      {kFeet, "U\r0\r-3\r2.5\r10\r",
       "Distance U Distance unit changed on the fly to User defined\n"
       "Distance unit, in feet ? 0\nA unit must be longer than 0 feet.\n"
       "Distance unit, in feet ? -3\nA unit must be longer than 0 feet.\n"
       "Distance unit, in feet ? 2.5Distance 10   Distance is  25\n",
       " t10U{ 2.5}", kUser},
      {kFeet, "X\rF\r", "Distance XInvalid unit error\nDistance F   Distance is  0\n", " tFF",
       kFeet},
      {kFeet, "G\r-\r",
       "Distance G Distance unit changed on the fly to Gunter's chains of 100 links\n"
       "Distance -   Distance is  0\n",
       " t-G", kChains},
      {kFeet, ".\r", "Distance .   Distance is  0\n", " t.F", kFeet},
      {kFeet, "5\r", "Distance 5   Distance is  5\n", " t5F", kFeet},
      {kFeet, "abc\r", "Distance abc   Distance is  0\n", " tabcF", kFeet},
      // Typed numbers and lengths beyond the single range are refused and asked again; a
      // part after "/" that the unit ignores is not looked at.
      {kFeet, "1E39\r7\r", "Distance 1E39 Value out of range error\nDistance 7   Distance is  7\n",
       " t1E39F t7F", kFeet},
      {kFeet, "1/1E39\r7\r",
       "Distance 1/1E39 Value out of range error\nDistance 7   Distance is  7\n", " t1/1E39F t7F",
       kFeet},
      {kMeters, "3E38\r7\r",
       "Distance 3E38 Value out of range error\nDistance 7   Distance is  22.96583\n",
       " t3E38M t7M", kMeters},
      {kMeters, "100/1E39\r", "Distance 100/1E39   Distance is  328.0833\n", " t100/1E39M",
       kMeters},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys));
    CheckDistanceStep(c);
  }
}

TEST(DistanceEntry, MinusBacksUpWithoutRecording) {
  test::TestProgram t("-\r");
  t.LoadTables();
  Program& p = t.P();
  p.shots.RowCount = 2;
  p.shots.Distance[2] = 12;
  EXPECT_EQ(DistanceStep(p, 2), StepEnd::kBackUp);
  EXPECT_EQ(p.shots.Data[2], "");
  EXPECT_EQ(p.shots.Distance[2], 12);
}

TEST(DistanceEntry, UserLengthStaysForLaterShots) {
  test::TestProgram t("U\r2.5\r10\r4\r");
  t.LoadTables();
  Program& p = t.P();
  p.shots.RowCount = 2;
  DistanceStep(p, 2);
  DistanceStep(p, 3);
  EXPECT_EQ(p.shots.Distance[2], 25);
  EXPECT_EQ(p.shots.Distance[3], 10);
  EXPECT_EQ(p.shots.Data[3], " t4U{ 2.5}");
  EXPECT_EQ(p.units.distance[kUser].factor, 2.5f);
}

}  // namespace
}  // namespace q2
