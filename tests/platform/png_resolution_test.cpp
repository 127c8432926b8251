#include "platform/png_resolution.h"

#include <gtest/gtest.h>

#include "png_resolution_reading.h"

namespace q2 {
namespace {

// A 1 x 1 PNG as cairo writes it: no pHYs chunk.
const std::string kPlain(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01"
    "\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41"
    "\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00"
    "\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    69);

TEST(PngResolution, APngSaysItsDotsPerInchAsOthersReadThem) {
  std::string png = kPlain;
  ASSERT_FALSE(test::ReadPngResolution(png).read);  // the fixture has none to begin with
  ASSERT_TRUE(SetPngResolution(png, 360));
  test::PngResolution first = test::ReadPngResolution(png);
  ASSERT_TRUE(first.read);
  EXPECT_EQ(first.unit, PNG_RESOLUTION_METER);
  EXPECT_EQ(first.xPerMetre, 14173u);  // 360 / 0.0254
  EXPECT_EQ(first.yPerMetre, 14173u);

  ASSERT_TRUE(SetPngResolution(png, 300));  // a second resolution replaces the first
  EXPECT_EQ(test::ReadPngResolution(png).xPerMetre, 11811u);
  EXPECT_EQ(png.size(), kPlain.size() + 21);  // one chunk of 9 bytes and its frame
}

TEST(PngResolution, WhatIsNoPngIsLeftAlone) {
  for (std::string bytes : {std::string("GIF89a"), kPlain.substr(0, 20), std::string()}) {
    std::string before = bytes;
    EXPECT_FALSE(SetPngResolution(bytes, 300));
    EXPECT_EQ(bytes, before);
  }
  std::string png = kPlain;
  EXPECT_FALSE(SetPngResolution(png, 0));
  EXPECT_EQ(png, kPlain);
}

}  // namespace
}  // namespace q2
