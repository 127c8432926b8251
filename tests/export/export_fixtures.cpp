#include "export_fixtures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "tract/tract_fixture.h"

namespace q2::exports::test {

namespace {

using tract::test::Line;

}  // namespace

tract::Tract CurvedLot() {
  tract::Tract lot;
  lot.file = "lot.txt";
  lot.title = "The curved lot";
  lot.beginning = "A";
  tract::Call curve = Line("B", "C", 90, 500);
  curve.curve = tract::Curve{true, 500, 60, 500 * std::numbers::pi / 3, 500};
  curve.bearingText = "N 90°00'00\" E";
  curve.distanceText = "500 feet";
  curve.remark = "along a curve to the right";
  lot.calls = {Line("A", "B", 0, 500), curve, Line("C", "D", 180, 500), Line("D", "A", 270, 500)};
  lot.calls[0].remark = "thence north to an iron pin";
  return lot;
}

double CurvedLotSquareFeet() {
  double delta = std::numbers::pi / 3;
  return 500.0 * 500.0 + 500.0 * 500.0 / 2 * (delta - std::sin(delta));
}

void FolderTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "q2export.XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
}

void FolderTest::TearDown() {
  std::filesystem::remove_all(folder_);
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace q2::exports::test
