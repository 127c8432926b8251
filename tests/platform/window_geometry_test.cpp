#include "platform/window_geometry.h"

#include <gtest/gtest.h>

namespace q2 {
namespace {

TEST(WindowGeometry, TheWindowOpensAtTheLargestWholeMultipleThatFits) {
  struct Case {
    int desktopWidth, desktopHeight, width, height;
  } cases[] = {
      {640, 480, 640, 480},    {800, 600, 640, 480},     {1024, 768, 640, 480},
      {1920, 1080, 1280, 960}, {2560, 1440, 1920, 1440}, {3840, 2160, 2560, 1920},
      {320, 200, 640, 480},
  };
  for (const Case& c : cases) {
    PixelRect r = OpeningWindowSize(c.desktopWidth, c.desktopHeight);
    EXPECT_EQ(r.width, c.width) << c.desktopWidth << "x" << c.desktopHeight;
    EXPECT_EQ(r.height, c.height) << c.desktopWidth << "x" << c.desktopHeight;
  }
}

TEST(WindowGeometry, ThePictureKeepsFourToThreeWithBars) {
  struct Case {
    int areaWidth, areaHeight;
    PixelRect picture;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1000, 480, {180, 0, 640, 480}},
      {640, 700, {0, 110, 640, 480}},
      {801, 600, {0, 0, 800, 600}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1, 1, {0, 0, 1, 1}},
      {0, 480, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    PixelRect r = PictureInArea(c.areaWidth, c.areaHeight);
    EXPECT_EQ(r.x, c.picture.x) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(r.y, c.picture.y) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(r.width, c.picture.width) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(r.height, c.picture.height) << c.areaWidth << "x" << c.areaHeight;
  }
}

}  // namespace
}  // namespace q2
