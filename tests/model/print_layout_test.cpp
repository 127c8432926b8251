#include "model/print_layout.h"

#include <gtest/gtest.h>

#include "core/console_devices.h"
#include "platform/text_screen.h"

namespace q2 {
namespace {

TEST(PrintLayout, ZonesStartAtColumns1_15_29_43_57AndTheSixthGoesToANewLine) {
  TextDevice out(80);
  for (const char* item : {"a", "b", "c", "d", "e", "f"}) {
    PrintText(out, item);
    PrintZone(out);
  }
  EXPECT_EQ(out.Text(), std::string("a") + std::string(13, ' ') + "b" + std::string(13, ' ') + "c" +
                            std::string(13, ' ') + "d" + std::string(13, ' ') + "e\r\n" + "f" +
                            std::string(13, ' '));
}

TEST(PrintLayout, LongItemsPushLaterZonesAndWhatDoesNotFitStartsANewLine) {
  TextDevice out(80);
  PrintText(out, std::string(14, 'x'));  // fills its zone: the separator moves a full zone
  PrintZone(out);
  EXPECT_EQ(out.Column(), 28);
  PrintText(out, std::string(60, 'y'));  // 28 + 60 > 80
  EXPECT_EQ(out.Text(),
            std::string(14, 'x') + std::string(14, ' ') + "\r\n" + std::string(60, 'y'));
}

TEST(PrintLayout, NumbersCarryTheirTrailingBlank) {
  TextDevice out;
  PrintNumber(out, 0);
  PrintNumber(out, -2.5f);
  PrintInteger(out, 7);
  EXPECT_EQ(out.Text(), " 0 -2.5  7 ");
}

TEST(PrintLayout, AnUnlimitedDeviceNeverEndsALineOfItsOwn) {
  TextDevice unlimited;
  PrintText(unlimited, std::string(300, '-'));
  PrintText(unlimited, "x");
  PrintZone(unlimited);
  EXPECT_EQ(unlimited.Text().find('\n'), std::string::npos);
}

TEST(PrintLayout, TheScreenUsesTheSameZones) {
  TextScreen screen;
  ScreenDevice out(screen);
  for (int i = 0; i < 5; ++i) {
    PrintNumber(out, static_cast<float>(i));
    PrintZone(out);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(screen.RowText(1).substr(14 * i, 14), " " + std::to_string(i) + std::string(12, ' '));
  }
  EXPECT_EQ(screen.Row(), 2);
  EXPECT_EQ(screen.Column(), 1);
}

}  // namespace
}  // namespace q2
