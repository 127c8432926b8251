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
            "Declination: none\n");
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
