// Tracts and folders for the export tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tract/tract.h"

namespace q2::exports::test {

// Feet of the program in a metre, and square feet in a square metre.
inline constexpr double kFeetPerMetre = tract::kFeetPerMetre;

// A lot walked clockwise from its corner A: 500 ft north to B, a 60° curve to the right on a
// 500 ft chord east to C (bulging north, out of the lot), 500 ft south to D, 500 ft west back
// to A. Its area is the square and the curve's segment.
tract::Tract CurvedLot();
double CurvedLotSquareFeet();

// Each test gets a new empty folder, removed afterwards.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  std::string folder_;
};

void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);  // "" when missing

}  // namespace q2::exports::test
