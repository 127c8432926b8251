// Survex text, and Survex's own cavern processing it to the places the GIS formats give.
#include "export/survex.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "export/export_features.h"
#include "export/gis_writer.h"
#include "export_fixtures.h"

namespace q2::exports {
namespace {

struct Place {
  double east = 0, north = 0;  // metres
};

class SurvexTest : public test::FolderTest {
 protected:
  // Runs cavern and survexport on `text`; the stations' places, or none when either fails.
  std::map<std::string, Place> Processed(const std::string& text) {
    test::WriteText(Path("lot.svx"), text);
    std::string quiet = " >> " + Path("log") + " 2>&1";
    std::string cavern = "cavern --output=" + Path("lot.3d") + " " + Path("lot.svx") + quiet;
    std::string pos = "survexport --pos " + Path("lot.3d") + " " + Path("lot.pos") + quiet;
    std::map<std::string, Place> places;
    if (std::system(cavern.c_str()) != 0 || std::system(pos.c_str()) != 0) {
      ADD_FAILURE() << test::ReadText(Path("log")) << text;
      return places;
    }
    std::istringstream lines(test::ReadText(Path("lot.pos")));
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
      Place at;
      double up = 0;
      char name[64] = {};
      if (std::sscanf(line.c_str(), " ( %lf , %lf , %lf ) %63s", &at.east, &at.north, &up, name) ==
          4)
        places[name] = at;
    }
    return places;
  }
  void SetUp() override {
    test::FolderTest::SetUp();
    if (std::system("command -v cavern > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "Survex's cavern is not installed";
  }
};

TEST(Survex, TheTextOfALocalLot) {
  tract::Tract lot = test::CurvedLot();
  lot.calls[2].to = "iron pin";
  lot.calls[3].from = "iron pin";
  lot.declination = tract::Declination{-2.5, "Declination: line"};
  std::string text = SurvexText(lot, 0, Georeference{}, CornerPlacement{});
  EXPECT_EQ(text,
            "; The curved lot\n"
            "; written by quorbel2 export from lot.txt\n"
            "; station \"iron pin\" is iron_pin\n"
            "*begin tract\n"
            "*case preserve\n"
            "*title \"The curved lot\"\n"
            "*units tape 0.304800610 metres ; the program's foot\n"
            "*declination -2.500000 degrees ; Declination: line\n"
            "*fix A 0 0 0\n"
            "*data normal from to tape compass clino\n"
            "A B 500.0000 0.000000 0 ; thence north to an iron pin\n"
            "B C 500.0000 90.000000 0 ; N 90°00'00\" E 500 feet chord of a curve right radius "
            "500.0000 ft arc 523.5988 ft delta 60.000000; along a curve to the right\n"
            "C iron_pin 500.0000 180.000000 0\n"
            "iron_pin A 500.0000 270.000000 0\n"
            "*end tract\n");
}

TEST(Survex, NamesThatCollideOrVanishGetTheirOwn) {
  tract::Tract lot = test::CurvedLot();
  lot.calls[1].to = "C.";
  lot.calls[2].from = "C.";
  lot.calls[2].to = "C_";
  lot.calls[3].from = "C_";
  lot.beginning = "";
  lot.calls[0].from = "";
  lot.calls[3].to = "";
  std::string text = SurvexText(lot, 0, Georeference{}, CornerPlacement{});
  EXPECT_NE(text.find("; station \"C.\" is C_\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; station \"C_\" is C__2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("*fix unnamed 0 0 0\n"), std::string::npos) << text;
}

TEST_F(SurvexTest, CavernPutsTheLocalLotWhereItsCallsGo) {
  tract::Tract lot = test::CurvedLot();
  auto places = Processed(SurvexText(lot, 30, Georeference{}, CornerPlacement{}));
  ASSERT_EQ(places.size(), 4u);
  Features features = BuildFeatures(lot, 30);
  for (const StationFeature& station : features.stations) {
    Place at = places["tract." + station.name];
    EXPECT_NEAR(at.east, station.at.east / test::kFeetPerMetre, 0.01) << station.name;
    EXPECT_NEAR(at.north, station.at.north / test::kFeetPerMetre, 0.01) << station.name;
  }
}

// A description's last call ends near its beginning, at a corner of another name: the leg
// ends on the beginning station, so cavern finds the loop and shares out the 0.1 ft.
TEST_F(SurvexTest, CavernClosesTheLoopOnTheBeginning) {
  tract::Tract lot = test::CurvedLot();
  lot.calls[3].to = "E";
  lot.calls[3].distance = 499.9;
  std::string text = SurvexText(lot, 0, Georeference{}, CornerPlacement{});
  EXPECT_NE(text.find("\nD A 499.9000 270.000000 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; the last call's end, \"E\", is the beginning corner A"),
            std::string::npos);
  auto places = Processed(text);
  EXPECT_NE(test::ReadText(Path("log")).find("There is 1 loop."), std::string::npos)
      << test::ReadText(Path("log"));
  ASSERT_EQ(places.size(), 4u);  // A B C D: no station E beside A
  EXPECT_NEAR(places["tract.A"].east, 0, 1e-9);
  // A calls' chain that does not come back keeps its last station.
  lot.calls[3].distance = 400;
  EXPECT_NE(SurvexText(lot, 0, Georeference{}, CornerPlacement{}).find("\nD E 400.0000"),
            std::string::npos);
}

TEST_F(SurvexTest, CavernPutsTheLotOnTheUtmGridWhereTheGeodesicsDo) {
  Georeference utm{Georeference::Kind::kProjected, 0, 0, "EPSG:32613", 482345.678, 4429876.543};
  CornerPlacement placement;
  std::string error;
  ASSERT_TRUE(PlaceCorner(utm, placement, error)) << error;
  tract::Tract lot = test::CurvedLot();
  auto places = Processed(SurvexText(lot, 0, utm, placement));
  ASSERT_EQ(places.size(), 4u);
  for (const StationFeature& station : BuildFeatures(lot, 0).stations) {
    double latitude = placement.latitude, longitude = placement.longitude;
    double metres = std::hypot(station.at.north, station.at.east) / test::kFeetPerMetre;
    double azimuth = std::atan2(station.at.east, station.at.north) * 180 / M_PI;
    GeographicLib::Geodesic::WGS84().Direct(placement.latitude, placement.longitude, azimuth,
                                            metres, latitude, longitude);
    int zone = 0;
    bool north = true;
    double x = 0, y = 0;
    GeographicLib::UTMUPS::Forward(latitude, longitude, zone, north, x, y, 13);
    Place at = places["tract." + station.name];
    EXPECT_NEAR(at.east, x, 0.02) << station.name;  // cavern writes centimetres
    EXPECT_NEAR(at.north, y, 0.02) << station.name;
  }
}

TEST_F(SurvexTest, CavernFixesTheOriginAtItsLongitudeAndLatitude) {
  Georeference origin{Georeference::Kind::kOrigin, 40.25, -105.5, "", 0, 0};
  CornerPlacement placement;
  std::string error;
  ASSERT_TRUE(PlaceCorner(origin, placement, error)) << error;
  std::string text = SurvexText(test::CurvedLot(), 0, origin, placement);
  EXPECT_NE(text.find("*fix A -105.500000000 40.250000000 0\n"), std::string::npos) << text;
  auto places = Processed(text);
  ASSERT_EQ(places.size(), 4u);
  EXPECT_NEAR(places["tract.C"].east, 500 / test::kFeetPerMetre, 0.01);  // about the corner
  EXPECT_NEAR(places["tract.C"].north, 500 / test::kFeetPerMetre, 0.01);
}

}  // namespace
}  // namespace q2::exports
