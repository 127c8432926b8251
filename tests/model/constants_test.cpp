#include "model/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace q2 {
namespace {

TEST(Constants, AngleConstantsAreTheSinglePrecisionValuesOfArcTangentAndDivision) {
  EXPECT_EQ(kPi, 3.14159274f);
  EXPECT_EQ(kPi, std::atan(1.0f) * 4.0f);
  EXPECT_EQ(kDegToRad, kPi / 180.0f);
}

TEST(Constants, FixedMessages) {
  EXPECT_EQ(std::string_view(kQuoteChar), "\"");
  EXPECT_EQ(std::string_view(kInvalidChoiceMessage), "Invalid errer error");
  EXPECT_EQ(std::string_view(kOutOfRangeMessage), "Value out of range error");
  EXPECT_EQ(std::string_view(kPrinterErrorMessage), "Catatonic printer error");
}

}  // namespace
}  // namespace q2
