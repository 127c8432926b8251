#include "survey/direction_entry.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace q2 {
namespace {

constexpr std::int16_t kAzimuth = 0, kQuadrants = 1, kGradians = 2, kMils = 3, kRadians = 4,
                       kSemis = 5;

struct DirectionCase {
  std::int16_t unit;
  std::string_view keys;  // what is typed; a refused entry is followed by an accepted one
  const char* screen;     // the screen rows the step leaves
  const char* data;       // the tokens it appends to the row's entry record
};

// Runs the direction step for row 2 of a fresh table.
void CheckDirectionStep(const DirectionCase& c) {
  test::TestProgram t(c.keys);
  t.LoadTables();
  Program& p = t.P();
  p.params.DirectionInUnit = c.unit;
  p.shots.RowCount = 2;
  try {
    EXPECT_EQ(DirectionStep(p, 2), StepEnd::kValue);
  } catch (const InputEnded&) {
    ADD_FAILURE() << "the step asked for more keys";
  }
  EXPECT_EQ(t.ScreenText(), c.screen);
  EXPECT_EQ(p.shots.Data[2], c.data);
}

TEST(DirectionEntry, EveryNotationAndRefusal) {
  const DirectionCase cases[] = {
      {kAzimuth, "214.5\r", "Direction 214.5   Direction is  214.5\n", " c214.5A"},
      {kAzimuth, "34/30/36\r", "Direction 34/30/36   Direction is  34.51\n", " c34/30/36A"},
      {kAzimuth, "N34.5E\r", "Direction N34.5E   Direction is  34.5\n", " cN34.5EA"},
      {kAzimuth, "S 34 E\r", "Direction S 34 E   Direction is  146\n", " cS 34 EA"},
      {kAzimuth, "S34/30W\r", "Direction S34/30W   Direction is  214.5\n", " cS34/30WA"},
      {kAzimuth, "N34W\r", "Direction N34W   Direction is  326\n", " cN34WA"},
      {kAzimuth, "E\r", "Direction E   Direction is  90\n", " cEA"},
      {kAzimuth, "\r", "Direction    Direction is  0\n", " cA"},
      {kAzimuth, "-10\r0\r", "Direction -10Illegal direction!\nDirection 0   Direction is  0\n",
       " c-10A c0A"},
      {kAzimuth, "400\r40\r", "Direction 400Illegal direction!\nDirection 40   Direction is  40\n",
       " c400A c40A"},
      {kAzimuth, "X\r0\r", "Direction XIllegal direction!\nDirection 0   Direction is  0\n",
       " cXA c0A"},
      {kSemis, "-90\r", "Direction -90   Direction is  270\n", " c-90S"},
      {kSemis, "-10/30\r", "Direction -10/30   Direction is  349.5\n", " c-10/30S"},
      {kQuadrants, "934\r", "Direction NE34   Direction is  34\n", " c934Q"},
      {kQuadrants, "334\r", "Direction SE34   Direction is  146\n", " c334Q"},
      {kQuadrants, "134\r", "Direction SW34   Direction is  214\n", " c134Q"},
      {kQuadrants, "734\r", "Direction NW34   Direction is  326\n", " c734Q"},
      {kQuadrants, "S34W\r", "Direction S34W   Direction is  214\n", " cS34WQ"},
      {kQuadrants, "W\r", "Direction W   Direction is  270\n", " cWQ"},
      // Minutes above 60 warn and are taken.
      {kAzimuth, "S34/75E\r",
       "Direction S34/75E Value out of range error 75\n   Direction is  144.75\n", " cS34/75EA"},
      {kAzimuth, "1/2/61\r",
       "Direction 1/2/61 Value out of range error 61\n   Direction is  1.050278\n", " c1/2/61A"},
      {kAzimuth, "360\r", "Direction 360   Direction is  360\n", " c360A"},
      {kAzimuth, "360.001\r0\r",
       "Direction 360.001Illegal direction!\nDirection 0   Direction is  0\n", " c360.001A c0A"},
      {kAzimuth, "0\r", "Direction 0   Direction is  0\n", " c0A"},
      {kAzimuth, "N\r", "Direction N   Direction is  0\n", " cNA"},
      {kAzimuth, ".\r0\r", "Direction .Illegal direction!\nDirection 0   Direction is  0\n",
       " c.A c0A"},
      {kAzimuth, "s34w\r", "Direction s34w   Direction is  214\n", " cs34wA"},
      {kAzimuth, "3 4\r", "Direction 3 4   Direction is  34\n", " c3 4A"},
      {kAzimuth, "34d30\r0\r", "Direction 34d30Illegal direction!\nDirection 0   Direction is  0\n",
       " c34d30A c0A"},
      {kAzimuth, "N34\r", "Direction N34   Direction is  0\n", " cN34A"},
      {kSemis, "-190\r", "Direction -190   Direction is  170\n", " c-190S"},
      {kSemis, "-400\r0\r", "Direction -400Illegal direction!\nDirection 0   Direction is  0\n",
       " c-400S c0S"},
      {kSemis, "-0/30\r", "Direction -0/30   Direction is  359.5\n", " c-0/30S"},
      // Quadrants mode: a key that is no quadrant, also the two characters of a keypad key
      // with NumLock off, is refused before anything is typed.
      {kQuadrants, "-N\r", "Direction Illegal quadrant\nDirection N   Direction is  0\n", " cNQ"},
      {kQuadrants,
       std::string_view("\0I"
                        "E\r",
                        4),
       "Direction Illegal quadrant\nDirection Illegal quadrant\nDirection E   Direction is  90\n",
       " cEQ"},
      {kQuadrants, "s\r", "Direction S   Direction is  180\n", " cSQ"},
      // Gradians, mils and radians are brought to degrees, bearings included.
      {kGradians, "N50E\r", "Direction N50E   Direction is  45\n", " cN50EG"},
      {kGradians, "S50W\r", "Direction S50W   Direction is  225\n", " cS50WG"},
      {kGradians, "100\r", "Direction 100   Direction is  90\n", " c100G"},
      {kGradians, "E\r", "Direction E   Direction is  90\n", " cEG"},
      {kGradians, "400\r", "Direction 400   Direction is  360\n", " c400G"},
      {kGradians, "401\r0\r", "Direction 401Illegal direction!\nDirection 0   Direction is  0\n",
       " c401G c0G"},
      {kMils, "1600\r", "Direction 1600   Direction is  90\n", " c1600M"},
      {kMils, "6500\r0\r", "Direction 6500Illegal direction!\nDirection 0   Direction is  0\n",
       " c6500M c0M"},
      {kRadians, "3.141593\r", "Direction 3.141593   Direction is  180\n", " c3.141593R"},
      {kRadians, "7\r0\r", "Direction 7Illegal direction!\nDirection 0   Direction is  0\n",
       " c7R c0R"},
      // Numbers beyond the single range are refused and asked again.
      {kAzimuth, "1E39\r0\r",
       "Direction 1E39 Value out of range error\nDirection 0   Direction is  0\n", " c1E39A c0A"},
      {kAzimuth, "S1/1D300E\r0\r",
       "Direction S1/1D300E Value out of range error\nDirection 0   Direction is  0\n",
       " cS1/1D300EA c0A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys));
    CheckDirectionStep(c);
  }
}

TEST(DirectionEntry, MinusBacksUpWithoutRecording) {
  test::TestProgram t("-\r");
  t.LoadTables();
  Program& p = t.P();
  p.shots.RowCount = 2;
  p.shots.Direction[2] = 12;
  EXPECT_EQ(DirectionStep(p, 2), StepEnd::kBackUp);
  EXPECT_EQ(p.shots.Data[2], "");
  EXPECT_EQ(p.shots.Direction[2], 12);
}

}  // namespace
}  // namespace q2
