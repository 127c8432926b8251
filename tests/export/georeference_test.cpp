#include "export/georeference.h"

#include <gtest/gtest.h>

#include "export/export_formats.h"

namespace q2::exports {
namespace {

TEST(Georeference, EastingNorthingAndSystemNames) {
  double east = 0, north = 0;
  std::string error;
  EXPECT_TRUE(ReadEastNorth("500000, 4428000.25", east, north, error));
  EXPECT_EQ(east, 500000);
  EXPECT_EQ(north, 4428000.25);
  EXPECT_FALSE(ReadEastNorth("500000", east, north, error));
  EXPECT_FALSE(ReadEastNorth("a,b", east, north, error));
  std::string crs;
  EXPECT_TRUE(ReadCrsName("epsg:26913", crs, error));
  EXPECT_EQ(crs, "EPSG:26913");
  EXPECT_TRUE(ReadCrsName("ESRI:102003", crs, error));
  for (const char* bad : {"EPSG:", "EPSG:12a", "EPSG:1234567890", "/etc/passwd", "+proj=utm",
                          "IGNF:LAMB93", "EPSG:-1", "26913"}) {
    EXPECT_FALSE(ReadCrsName(bad, crs, error)) << bad;
    EXPECT_NE(error.find("EPSG:NNNN"), std::string::npos);
  }
}

TEST(ExportFormats, KeysAndExtensionsNameTheirRows) {
  EXPECT_EQ(ExportFormatNamed("GeoJSON")->driver, std::string("GeoJSON"));
  EXPECT_EQ(ExportFormatNamed("svx")->driver, nullptr);
  EXPECT_EQ(ExportFormatNamed("pdf"), nullptr);
  EXPECT_EQ(ExportFormatOfPath("out/Parcel.SHP")->key, std::string("shp"));
  EXPECT_EQ(ExportFormatOfPath("a.gpkg")->key, std::string("gpkg"));
  EXPECT_EQ(ExportFormatOfPath("kml"), nullptr);
  for (const ExportFormat& format : ExportFormats())
    EXPECT_EQ(ExportFormatOfPath(std::string("x") + format.extension), &format);
}

}  // namespace
}  // namespace q2::exports
