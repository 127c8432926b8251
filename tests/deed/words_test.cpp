// The words of deeds as clerks and recorders wrote them, family by family: each case is a
// call as found in a recorded description, with the azimuth and feet a careful reader takes
// from it.
#include <gtest/gtest.h>

#include <string>

#include "deed/description_parser.h"

namespace q2::deed {
namespace {

struct CallCase {
  const char* header;  // header lines before the call, or ""
  const char* call;
  double azimuth;  // degrees from north
  double feet;
};

// Reads "HEADER\nthence CALL to a stone;" and checks its one call.
void ExpectCalls(const std::vector<CallCase>& cases) {
  for (const CallCase& c : cases) {
    std::string text = std::string(c.header) + "thence " + c.call + " to a stone;";
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    const tract::Tract& t = r.tracts.front();
    ASSERT_EQ(t.calls.size(), 1u) << text;
    EXPECT_NEAR(t.calls[0].azimuth, c.azimuth, 1e-9) << text;
    EXPECT_NEAR(t.calls[0].distance, c.feet, 1e-9) << text;
  }
}

TEST(DeedWords, AzimuthsFromNorthOrFromSouth) {
  ExpectCalls({
      {"Bearings: azimuths\n", "azimuth 135°30' 100 feet", 135.5, 100},
      {"Bearings: azimuths from south\n", "azimuth 135°30' 100 feet", 315.5, 100},
      {"Bearings: Azimuths from the South\n", "315°30' 100 feet", 135.5, 100},
      {"Bearings: azimuths from south\n", "180° 100 feet", 0, 100},
      {"Bearings: azimuths from south\n", "N 10° E 100 feet", 10, 100},  // quadrants as written
  });
}

}  // namespace
}  // namespace q2::deed
