#include "geomag/gazetteer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace q2::geomag {
namespace {

// A reader of the shipped table, or of `text` when it is given.
ModelFileReader TableReader(std::string text = {}) {
  return [text](const std::string& file, std::string& bytes, std::string& error) {
    if (!text.empty()) return bytes = text, true;
    std::ifstream in(std::string(QUORBEL2_GAZETTEER_DATA) + "/" + file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    bytes = all.str();
    if (bytes.empty()) error = "cannot read " + file;
    return !bytes.empty();
  };
}

struct Case {
  const char* text;
  const char* name;  // as found
  double latitude, longitude;
};

// The shipped table: counties and parishes by their words, towns by their state or country,
// states alone, the parts before the place passed over.
TEST(Gazetteer, NamesGiveTheirPlaces) {
  Gazetteer gazetteer(TableReader());
  const Case cases[] = {
      {"Travis County, Texas", "Travis County, TX", 30.34, -97.78},
      {"Travis Co., TX", "Travis County, TX", 30.34, -97.78},
      {"Lot 7, Block C, Travis County, Texas, USA", "Travis County, TX", 30.34, -97.78},
      {"Orleans Parish, Louisiana", "Orleans Parish, LA", 30.05, -89.93},
      {"Richmond city, Virginia", "Richmond city, VA", 37.53, -77.47},
      {"Richmond County, Virginia", "Richmond County, VA", 37.94, -76.73},
      {"Saint Louis County, Missouri", "St. Louis County, MO", 38.64, -90.44},
      {"Austin, Texas", "Austin, TX", 30.27, -97.74},
      {"austin , tx", "Austin, TX", 30.27, -97.74},
      {"Paris, France", "Paris, \u00CEle-de-France, FR", 48.85, 2.35},
      {"Montreal, Quebec", "Montr\u00E9al, Quebec, CA", 45.51, -73.59},
      {"Austin Texas", "Austin, TX", 30.27, -97.74},
      {"Travis County Texas", "Travis County, TX", 30.34, -97.78},
      {"Texas", "Texas", 31.48, -99.35},
  };
  for (const Case& c : cases) {
    NamedPlace found;
    std::string why;
    ASSERT_EQ(gazetteer.Find(c.text, found, why), PlaceLookup::kFound) << c.text << ": " << why;
    EXPECT_EQ(found.name, c.name) << c.text;
    EXPECT_NEAR(found.place.latitude, c.latitude, 0.2) << c.text;
    EXPECT_NEAR(found.place.longitude, c.longitude, 0.2) << c.text;
    EXPECT_EQ(found.wholeState, std::string(c.text) == "Texas") << c.text;
  }
}

TEST(Gazetteer, AnUnknownOrAmbiguousNameIsSaidSo) {
  Gazetteer gazetteer(TableReader());
  NamedPlace found;
  std::string why;
  EXPECT_EQ(gazetteer.Find("Springfield", found, why), PlaceLookup::kAmbiguous);
  EXPECT_NE(why.find("name the state or country"), std::string::npos) << why;
  EXPECT_EQ(gazetteer.Find("Springfield, Illinois", found, why), PlaceLookup::kFound) << why;
  EXPECT_EQ(found.name, "Springfield, IL");
  for (const char* text : {"Atlantis County, Texas", "Nowhere Creek", "Austin, France", ""})
    EXPECT_EQ(gazetteer.Find(text, found, why), PlaceLookup::kUnknown) << text;
}

TEST(Gazetteer, PlacesCloseTogetherAreOneAndAnUnreadTableIsSaidSo) {
  const std::string table =
      "# a small table\n"
      "R\tUS.TX\tTexas\nR\tUS.TX\tTX\nS\tUS.TX\t31.48\t-99.35\n"
      "C\tUS.TX\tTravis\tCounty\t30.34\t-97.78\n"
      "T\tUS.TX\tMill Creek\t30.10\t-97.50\nT\tUS.TX\tMill Creek\t30.20\t-97.40\n"
      "T\tUS.TX\tOak\t30.10\t-97.50\nT\tUS.TX\tOak\t33.00\t-101.00\n"
      "T\tUS.TX\tbad\tnorth\t-97.50\n";
  Gazetteer gazetteer(TableReader(table));
  NamedPlace found;
  std::string why;
  EXPECT_EQ(gazetteer.Find("Mill Creek, Texas", found, why), PlaceLookup::kFound);
  EXPECT_EQ(gazetteer.Find("Oak, TX", found, why), PlaceLookup::kAmbiguous);
  EXPECT_EQ(gazetteer.Find("bad", found, why), PlaceLookup::kUnknown);  // its line is damaged

  Gazetteer missing([](const std::string&, std::string&, std::string& error) {
    error = "cannot open geomag/gazetteer.tsv";
    return false;
  });
  EXPECT_EQ(missing.Find("Austin, Texas", found, why), PlaceLookup::kUnread);
  EXPECT_EQ(why, "cannot open geomag/gazetteer.tsv");
}

TEST(Gazetteer, FoldedNamesCompareAsTheyAreMeant) {
  EXPECT_EQ(FoldedName("  St.  Louis "), "st louis");
  EXPECT_EQ(FoldedName("Saint Louis"), "st louis");
  EXPECT_EQ(FoldedName("Montr\u00E9al"), "montreal");
  EXPECT_EQ(FoldedName("\u00C5lesund"), "alesund");
  EXPECT_EQ(FoldedName("M\u00FCnchen"), "munchen");
  EXPECT_EQ(FoldedName("\xE9t\xE9"), "ete");  // bytes that are no UTF-8 are read as Latin-1
}

}  // namespace
}  // namespace q2::geomag
