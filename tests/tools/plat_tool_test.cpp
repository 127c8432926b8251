// `quorbel2 plat` as a user runs it: the real program on a small description.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "png_resolution_reading.h"

namespace q2::plat {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class PlatTool : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/q2plattoolXXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    dir_ = dir;
    std::filesystem::copy_file(std::string(QUORBEL2_PLAT_TEST_DATA) + "/LOT7.txt",
                               dir_ + "/LOT7.txt");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  ToolRun Plat(const std::string& arguments) {
    std::string command =
        "cd '" + dir_ + "' && '" + QUORBEL2_BINARY + "' plat " + arguments + " >out 2>err";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir_ + "/out"),
            Slurp(dir_ + "/err")};
  }

  // The dark run along the row `y` (pixels) of the PNG `name` through column `x`.
  int RowRun(const std::string& name, int x, int y) {
    cairo_surface_t* png = cairo_image_surface_create_from_png((dir_ + "/" + name).c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    int width = cairo_image_surface_get_width(png);
    auto dark = [&](int column) {
      if (column < 0 || column >= width) return false;
      const unsigned char* row =
          cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
      return ((reinterpret_cast<const std::uint32_t*>(row)[column] >> 8) & 0xFF) < 128;
    };
    int left = x, right = x;
    while (dark(left - 1)) --left;
    while (dark(right + 1)) ++right;
    cairo_surface_destroy(png);
    return right - left + 1;
  }

  std::string dir_;
};

// The scale bar at 1 in = 50 ft on letter paper upright: 50 ft in five parts, 1 in long,
// centred in the strip between the legend and the title block (x about 178 to 316 points),
// its top edge 50 points above the bottom border (y 706 points).
TEST_F(PlatTool, PngAndPdfAtTheScaleAsked) {
  std::string lot = Slurp(dir_ + "/LOT7.txt");
  ToolRun png = Plat("LOT7.txt -o lot.png --scale 1in=50ft --orientation portrait");
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out, "lot.png: 1 in = 50 ft on letter portrait, 1 curve\n");
  test::PngResolution resolution = test::ReadPngResolution(Slurp(dir_ + "/lot.png"));
  EXPECT_TRUE(resolution.read && resolution.unit == PNG_RESOLUTION_METER);
  EXPECT_EQ(resolution.xPerMetre, 11811u);  // the 300 dots per inch of the default --dpi
  EXPECT_EQ(resolution.yPerMetre, 11811u);
  int run = RowRun("lot.png", 212 * 300 / 72, 706 * 300 / 72 + 1);
  EXPECT_NEAR(run / 300.0, 1 + 0.5 / 72, 2 / 300.0);  // with half the 0.5 point edge each end
  ToolRun pdf = Plat("LOT7.txt -o lot.pdf --scale 1in=50ft --orientation portrait");
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  ASSERT_EQ(
      std::system(("cd '" + dir_ + "' && pdftoppm -r 300 -png -singlefile lot.pdf page").c_str()),
      0);
  run = RowRun("page.png", 212 * 300 / 72, 706 * 300 / 72 + 1);
  EXPECT_NEAR(run / 300.0, 1 + 0.5 / 72, 2 / 300.0);
  EXPECT_EQ(Slurp(dir_ + "/LOT7.txt"), lot);  // the description is never changed
}

TEST_F(PlatTool, SvgAtTheFittingScale) {
  ToolRun svg = Plat("LOT7.txt -o LOT.SVG --paper a4");
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_EQ(svg.out, "LOT.SVG: 1 in = 40 ft on a4 portrait, 1 curve\n");
  std::string bytes = Slurp(dir_ + "/LOT.SVG");
  EXPECT_NE(bytes.find("<svg"), std::string::npos);
  EXPECT_NE(bytes.find("width=\"595.275591pt\""), std::string::npos);
}

TEST_F(PlatTool, RefusalsAndTheirStatuses) {
  struct Case {
    const char* arguments;
    int status;
    const char* err;
  } cases[] = {
      {"LOT7.txt -o lot.jpg", 2,
       "quorbel2 plat: the plat's name must end in .pdf, .svg or .png: lot.jpg\n"},
      {"LOT7.txt -o lot.pdf --scale 100", 2,
       "quorbel2 plat: --scale must be like 1in=100ft, 1:1200 or fit, not 100\n"},
      {"LOT7.txt -o lot.pdf --paper b5", 2,
       "quorbel2 plat: --paper must be letter, legal, tabloid, a4 or a3, not b5\n"},
      {"LOT7.txt -o lot.png --dpi 5000", 2, "quorbel2 plat: --dpi must lie between 36 and 600\n"},
      {"LOT7.txt -o lot.pdf --scale 1in=10ft --orientation landscape", 2,
       "quorbel2 plat: LOT7.txt: at 1 in = 10 ft the tract (24.6 in by 27.0 in) is larger than "
       "the drawing room (9.2 in by 5.3 in)\n"},
      {"NONE.txt -o lot.pdf", 3,
       "quorbel2 plat: NONE.txt: cannot open NONE.txt: No such file or directory\n"},
      {"LOT7.txt -o missing/lot.pdf", 4, nullptr},
  };
  for (const Case& c : cases) {
    ToolRun run = Plat(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    if (c.err) {
      EXPECT_EQ(run.err, c.err) << c.arguments;
    }
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/lot.pdf")) << c.arguments;
  }
}

// The words of a PDF as pdftotext reads them.
std::string PdfWords(const std::string& dir, const std::string& pdf) {
  std::string command = "cd '" + dir + "' && pdftotext -layout " + pdf + " words.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return Slurp(dir + "/words.txt");
}

TEST_F(PlatTool, TheSheetNamesNoOptionOfTheCommandLine) {
  for (const char* asked : {"--declination 5.5E", "--at 40.5,-75.25 --date 1852-03-03"}) {
    ToolRun run = Plat(std::string("LOT7.txt -o lot.pdf ") + asked);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string words = PdfWords(dir_, "lot.pdf");
    EXPECT_NE(words.find("Declination"), std::string::npos) << asked;
    EXPECT_EQ(words.find("--"), std::string::npos) << asked << "\n" << words;
  }
  EXPECT_NE(PdfWords(dir_, "lot.pdf").find("on 1852-03-03"), std::string::npos);  // the model's
}

TEST_F(PlatTool, SeveralTractsOnOneSheetOrTheOneAsked) {
  std::ofstream(dir_ + "/tracts.txt")
      << "TRACT ONE: Beginning at an iron pin; thence S 100 feet to a stone; thence W 100 feet; "
         "thence N 100 feet; thence E 100 feet to the point of beginning.\n"
         "TRACT TWO: Beginning at a stake; thence S 50 feet; thence W 50 feet; thence N 50 feet; "
         "thence E 50 feet to the beginning.\n";
  ToolRun both = Plat("tracts.txt -o both.pdf");
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_NE(both.out.find("2 tracts drawn apart"), std::string::npos) << both.out;
  std::string words = PdfWords(dir_, "both.pdf");
  EXPECT_NE(words.find("TRACT ONE"), std::string::npos);
  EXPECT_NE(words.find("TRACT TWO"), std::string::npos);
  ToolRun second = Plat("tracts.txt -o two.pdf --tract 2");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out.find("tracts"), std::string::npos) << second.out;
  words = PdfWords(dir_, "two.pdf");
  EXPECT_NE(words.find("TRACT TWO"), std::string::npos);
  EXPECT_EQ(words.find("TRACT ONE"), std::string::npos);
  ToolRun none = Plat("tracts.txt -o three.pdf --tract 3");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, "quorbel2 plat: --tract 3: tracts.txt holds 2 tracts\n");
}

}  // namespace
}  // namespace q2::plat
