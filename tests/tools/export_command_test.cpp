// `quorbel2 export` as a whole process on a deed description.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "export_fixtures.h"

namespace q2::exports {
namespace {

struct Ran {
  int status = -1;
  std::string out, err;
};

class ExportCommandTest : public test::FolderTest {
 protected:
  void SetUp() override {
    test::FolderTest::SetUp();
    std::filesystem::copy_file(std::string(QUORBEL2_EXPORT_DATA) + "/lot7.txt", Path("lot7.txt"));
  }
  // Runs `quorbel2 export ARGS` in the test's folder.
  Ran Export(const std::string& args) {
    std::string command = "cd '" + folder_ + "' && '" + QUORBEL2_BINARY + "' export " + args +
                          " > out.txt 2> err.txt";
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadText(Path("out.txt")),
            test::ReadText(Path("err.txt"))};
  }
};

TEST_F(ExportCommandTest, GeoJsonOfADeedPlacedByItsOrigin) {
  Ran ran = Export("lot7.txt -o lot7.geojson --origin 40.5,-105.25");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out,
            "Wrote lot7.geojson (GeoJSON): 4 stations, 4 calls, the tract as a polygon of "
            "6.2591 acres\n"
            "Beginning corner 1 at 40.500000 N, 105.250000 W (WGS 84), from --origin\n"
            "Declination: none\n"
            "North: as the calls are written, taken as true (no declination)\n");
  GDALAllRegister();
  std::unique_ptr<GDALDataset> data(
      GDALDataset::Open(Path("lot7.geojson").c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
  ASSERT_TRUE(data);
  OGRLayer* layer = data->GetLayer(0);
  std::map<std::string, int> kinds;
  for (auto& feature : *layer) {
    std::string kind = feature->GetFieldAsString("kind");
    ++kinds[kind];
    if (kind == "stations" && std::string(feature->GetFieldAsString("name")) == "1") {
      auto* point = feature->GetGeometryRef()->toPoint();
      EXPECT_DOUBLE_EQ(point->getX(), -105.25);
      EXPECT_DOUBLE_EQ(point->getY(), 40.5);
    }
    if (kind == "calls" && feature->GetFieldAsInteger("call") == 1) {
      EXPECT_STREQ(feature->GetFieldAsString("bearing"), "N 0° E");
      EXPECT_STREQ(feature->GetFieldAsString("distance"), "500 feet");
      EXPECT_NE(std::string(feature->GetFieldAsString("remark")).find("iron pin"),
                std::string::npos);
    }
  }
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"calls", 4}, {"stations", 4}, {"tract", 1}}));
}

TEST_F(ExportCommandTest, GridCornerRotationAndDeclinationAreStated) {
  Ran ran = Export(
      "lot7.txt -o lot7.gpkg --crs epsg:32613 --at 482345.678,4429876.543 --rotate 1.5 "
      "--declination 2.25W");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("Grid EPSG:32613 (WGS 84 / UTM zone 13N): convergence -0.133"),
            std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("Bearings turned 1.500000° clockwise"), std::string::npos);
  EXPECT_NE(ran.out.find("Declination: 2°15' W (-2.2500°), from --declination"), std::string::npos);
}

TEST_F(ExportCommandTest, LocalFormatsAndTheShapefileSet) {
  Ran svx = Export("lot7.txt -o lot7.svx");
  ASSERT_EQ(svx.status, 0) << svx.err;
  EXPECT_NE(svx.out.find("Coordinates: feet from the beginning corner, north up"),
            std::string::npos);
  EXPECT_NE(test::ReadText(Path("lot7.svx")).find("*fix 1 0 0 0\n"), std::string::npos);
  Ran shp = Export("lot7.txt -o parcel.shp --origin 40.5,-105.25");
  ASSERT_EQ(shp.status, 0) << shp.err;
  EXPECT_NE(shp.out.find("Wrote parcel_calls.shp, parcel_stations.shp, parcel_tract.shp and 12 "
                         "files beside them (Shapefile)"),
            std::string::npos)
      << shp.out;
  for (const char* name : {"parcel_tract.shp", "parcel_tract.dbf", "parcel_tract.prj"})
    EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
  Ran dxf = Export("lot7.txt --to DXF -o drawing");
  ASSERT_EQ(dxf.status, 0) << dxf.err;
  EXPECT_NE(test::ReadText(Path("drawing")).find("ENTITIES"), std::string::npos);
}

TEST_F(ExportCommandTest, RefusalsSayWhyAndLeaveNothingBehind) {
  test::WriteText(Path("bad.txt"), "thence N 45 E 200 feat to a stone\n");
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"lot7.txt -o lot7.geojson", 2, "GeoJSON holds longitude and latitude"},
      {"lot7.txt -o lot7.kml", 2, "KML holds longitude and latitude"},
      {"lot7.txt -o lot7.dxf --origin 40,-105", 2, "DXF holds plane coordinates"},
      {"lot7.txt -o lot7.pdf", 2, "cannot tell the format of lot7.pdf; give --to (one of"},
      {"lot7.txt -o x --to tiff", 2, "unknown format tiff"},
      {"lot7.txt -o x.gpkg --crs EPSG:4326 --at 1,2", 2, "is not a projected system"},
      {"lot7.txt -o x.gpkg --crs EPSG:999999 --at 1,2", 2, "unknown coordinate system"},
      {"lot7.txt -o x.gpkg --crs /etc/passwd --at 1,2", 2, "expected a coordinate system"},
      {"lot7.txt -o x.gpkg --crs EPSG:32613", 2, "--crs requires --at"},
      {"lot7.txt -o x.gpkg --origin 95,0", 2, "latitude"},
      {"lot7.txt -o x.svx --crs EPSG:2231 --at 3100000,1250000", 2, "Survex works in metres"},
      {"missing.txt -o x.csv", 3, "missing.txt: cannot open missing.txt"},
      {"bad.txt -o x.csv", 3, "bad.txt:1:"},
      {"lot7.txt -o lot7.txt --to csv", 4, "refusing to write lot7.txt over the input"},
      {"lot7.txt -o ./lot7.txt --to svx", 4, "over the input"},
      {"lot7.txt -o nowhere/x.csv", 4, "nowhere/x.csv"},
  };
  std::string deed = test::ReadText(Path("lot7.txt"));
  for (const Case& c : cases) {
    Ran ran = Export(c.args);
    EXPECT_EQ(ran.status, c.status) << c.args << "\n" << ran.err;
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << c.args << "\n" << ran.err;
    EXPECT_EQ(ran.out, "") << c.args;
  }
  EXPECT_EQ(test::ReadText(Path("lot7.txt")), deed);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.exists();
  EXPECT_EQ(files, 4u);  // lot7.txt, bad.txt, out.txt, err.txt
}

// Placed on the earth about its beginning corner, a tract that reaches past the far side of the
// earth is refused (the plane would wrap it round) and one the earth stretches is warned of;
// feet from the corner take any tract.
TEST_F(ExportCommandTest, AHugeTractPlacedOnTheEarthIsRefusedOrWarnedOf) {
  test::WriteText(Path("round.txt"),
                  "Beginning at a stone; thence North 70,000,000 feet; thence East 10 feet;\n"
                  "thence South 70,000,000 feet; thence West 10 feet to the point of beginning.\n");
  test::WriteText(Path("wide.txt"),
                  "Beginning at a stone; thence North 1,000,000 feet; thence East 1,000,000 feet;\n"
                  "thence South 1,000,000 feet; thence West 1,000,000 feet.\n");
  struct Case {
    const char* args;
    const char* out;
    int status;
    const char* says;  // on the error stream
  };
  const Case cases[] = {
      {"round.txt --origin 0,0", "r.geojson", 3,
       "round.txt: the tract reaches 21,336 km from its beginning corner, past the far side of "
       "the earth (20,000 km)"},
      {"round.txt --crs EPSG:32613 --at 500000,4000000", "r.gpkg", 3, "past the far side"},
      {"round.txt --origin 40,-105", "r.svx", 3, "past the far side"},
      {"round.txt", "r.csv", 0, ""},
      {"wide.txt --origin 40,-105", "w.geojson", 0,
       "warning: the tract reaches 431.1 km from its beginning corner: laid on the earth about "
       "that corner, its distances and bearings from the corner are kept, but lengths across it "
       "are stretched by up to 1 part in 1,310\n"},
      {"lot7.txt --origin 40,-105", "l.geojson", 0, ""},
  };
  for (const Case& c : cases) {
    Ran ran = Export(std::string(c.args) + " -o " + c.out);
    EXPECT_EQ(ran.status, c.status) << c.args << "\n" << ran.err;
    if (*c.says == 0) {
      EXPECT_EQ(ran.err, "") << c.args;
    }
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << c.args << "\n" << ran.err;
    EXPECT_EQ(std::filesystem::exists(Path(c.out)), c.status == 0) << c.args;
  }
}

// The features of a GeoJSON file by their kind: "kind tract name" and what each holds.
std::multimap<std::string, std::string> FeaturesOf(const std::string& path) {
  GDALAllRegister();
  std::unique_ptr<GDALDataset> data(
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
  std::multimap<std::string, std::string> features;
  if (!data) return features;
  for (auto& feature : *data->GetLayer(0)) {
    std::string key =
        std::string(feature->GetFieldAsString("kind")) + " " + feature->GetFieldAsString("tract");
    std::string value = feature->GetFieldAsString("name");
    if (*feature->GetFieldAsString("what"))
      value += ": " + std::string(feature->GetFieldAsString("what"));
    if (*feature->GetFieldAsString("except"))
      value += " out of " + std::string(feature->GetFieldAsString("except"));
    features.insert({key, value});
  }
  return features;
}

// Every tract of a description, its tie as a line of its own kind from its mark, its witness
// as a point of its own, the exception marked; --tract 2 takes the second alone.
TEST_F(ExportCommandTest, EveryTractWithItsTiesWitnessesAndExceptions) {
  std::filesystem::copy_file(std::string(QUORBEL2_EXPORT_DATA) + "/two_tracts.txt",
                             Path("two.txt"));
  Ran ran = Export("two.txt -o two.geojson --origin 40,-105");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("3 tracts as polygons: TRACT ONE of 0.9183 acres, TRACT TWO of 0.2296 "
                         "acres, LESS AND EXCEPT of 0.0574 acres (an exception, out of TRACT "
                         "TWO)"),
            std::string::npos)
      << ran.out;
  auto features = FeaturesOf(Path("two.geojson"));
  EXPECT_EQ(features.count("tie TRACT ONE"), 1u);
  EXPECT_EQ(features.count("tie TRACT TWO"), 1u);
  EXPECT_EQ(features.count("calls TRACT ONE"), 4u);
  auto first = [&](const std::string& key) {
    auto found = features.find(key);
    return found == features.end() ? std::string("(none)") : found->second;
  };
  EXPECT_EQ(first("mark TRACT ONE"), "T1: the south quarter corner of Section 12");
  EXPECT_EQ(first("witness TRACT ONE"), "2: a white oak 12 in.");
  EXPECT_EQ(first("exception LESS AND EXCEPT"), "LESS AND EXCEPT out of TRACT TWO");
  EXPECT_EQ(features.count("tract TRACT ONE"), 1u);
  // The two tracts tie to the same quarter corner: 400 ft apart, west, as their ties say.
  GDALAllRegister();
  std::unique_ptr<GDALDataset> data(GDALDataset::Open(Path("two.geojson").c_str(), GDAL_OF_VECTOR));
  std::vector<double> marks;
  for (auto& feature : *data->GetLayer(0))
    if (std::string(feature->GetFieldAsString("kind")) == "mark")
      marks.push_back(feature->GetGeometryRef()->toPoint()->getX());
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[0], marks[1], 1e-9);
  EXPECT_NE(ran.err.find("warning: LESS AND EXCEPT is laid from the first tract's beginning"),
            std::string::npos)
      << ran.err;

  Ran one = Export("two.txt -o one.geojson --origin 40,-105 --tract 2");
  ASSERT_EQ(one.status, 0) << one.err;
  auto second = FeaturesOf(Path("one.geojson"));
  EXPECT_EQ(second.count("calls TRACT TWO"), 4u);
  EXPECT_EQ(second.count("calls TRACT ONE"), 0u);
  EXPECT_EQ(Export("two.txt -o x.geojson --origin 40,-105 --tract 4").status, 2);
}

// A grid basis lays the calls on grid north: a call due north keeps the corner's easting.
TEST_F(ExportCommandTest, GridBearingsAreLaidOnGridNorth) {
  std::filesystem::copy_file(std::string(QUORBEL2_EXPORT_DATA) + "/grid_lot.txt", Path("grid.txt"));
  struct Case {
    const char* options;
    double eastOfCorner2;  // US survey feet from the corner's easting, within 0.01
    const char* north;
  };
  const Case cases[] = {
      {"", 0, "North: grid (the Basis of bearings: line); every bearing here is a grid bearing"},
      {"--bearings true", -22.876,
       "North: as the calls are written, taken as true (no declination)"},
  };
  for (const Case& c : cases) {
    Ran ran = Export(std::string("grid.txt -o grid.gpkg --crs EPSG:2277 --at 3100000,10070000 ") +
                     c.options);
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find(c.north), std::string::npos) << ran.out;
    GDALAllRegister();
    std::unique_ptr<GDALDataset> data(GDALDataset::Open(Path("grid.gpkg").c_str(), GDAL_OF_VECTOR));
    ASSERT_TRUE(data);
    for (auto& feature : *data->GetLayerByName("stations"))
      if (std::string(feature->GetFieldAsString("name")) == "2") {
        EXPECT_NEAR(feature->GetGeometryRef()->toPoint()->getX() - 3100000, c.eastOfCorner2, 0.01)
            << c.options;
      }
    std::filesystem::remove(Path("grid.gpkg"));
  }
  EXPECT_EQ(
      Export("grid.txt -o g.gpkg --crs EPSG:2277 --at 3100000,10070000 --declination 3E").status,
      2);
}

TEST_F(ExportCommandTest, TheDeclinationsFaultsAreTheFilesOrTheCommandLines) {
  std::string calls = test::ReadText(Path("lot7.txt"));
  test::WriteText(Path("placed.txt"), "Location: 95°N, 10°E\nDate: 1852\n" + calls);
  test::WriteText(Path("stated.txt"), "Declination: 3° W\nDate: 1852\n" + calls);
  struct Case {
    const char* args;
    int status;
    const char* says;  // on standard error, or on standard output when the status is 0
  };
  const Case cases[] = {
      {"placed.txt -o x.csv", 3, "the Location: line is not a place"},
      {"placed.txt -o x.csv --origin 40.5,-75.25", 0,
       "gufm1 at 40.500000 N, 75.250000 W on 1852, place from --origin, date from the Date: line"},
      {"placed.txt -o x.csv --origin 40.5,-75.25 --date 1500", 2, "1500.5 lies 89.5 years"},
      {"placed.txt -o x.csv --declination 5Q", 2, "--declination:"},
      {"stated.txt -o x.csv --origin 40.5,-75.25", 0, "from Declination: line"},
      {"stated.txt -o x.csv --declination none", 0, "Declination: none\n"},
      {"stated.txt -o x.csv --origin 40.5,-75.25 --date 1852", 0,
       "place from --origin, date from --date"},
  };
  for (const Case& c : cases) {
    Ran ran = Export(c.args);
    EXPECT_EQ(ran.status, c.status) << c.args << "\n" << ran.err;
    EXPECT_NE((c.status == 0 ? ran.out : ran.err).find(c.says), std::string::npos)
        << c.args << "\n"
        << ran.out << ran.err;
  }
}

}  // namespace
}  // namespace q2::exports
