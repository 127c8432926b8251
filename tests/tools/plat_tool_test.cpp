// `quorbel2 plat` as a user runs it: the real program on a small description.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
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

// A description of `calls` calls around a wavy ring about 3000 feet across, closed.
std::string RingDescription(int calls) {
  auto spot = [&](int i) {
    double turn = 2 * M_PI * i / calls;
    double r = 1500 * (1 + 0.25 * std::sin(3 * turn) + 0.1 * std::cos(7 * turn + 1));
    return std::pair<double, double>{r * std::cos(turn), r * std::sin(turn)};  // north, east
  };
  std::ostringstream text;
  text << "Title: A ring of " << calls << " calls\nBeginning at a stone";
  for (int i = 0; i < calls; ++i) {
    auto [n0, e0] = spot(i);
    auto [n1, e1] = spot(i + 1);
    double north = n1 - n0, east = e1 - e0;
    long minutes = std::lround(std::atan(std::fabs(east) / std::fabs(north)) * 180 / M_PI * 60);
    char call[80];
    std::snprintf(call, sizeof call, "; thence %c %ld°%02ld' %c %.2f feet", north >= 0 ? 'N' : 'S',
                  minutes / 60, minutes % 60, east >= 0 ? 'E' : 'W', std::hypot(north, east));
    text << call;
  }
  text << " to the point of beginning.\n";
  return text.str();
}

// Rows of a line table too many for the sheet go on over a further sheet: the PDF's second
// page (pdfinfo counts them) holds the rest, every line read once by pdftotext across the
// pages, and the SVG and PNG are one image two sheets tall; the tool's warning names what
// went on.
TEST_F(PlatTool, TablesTheSheetHasNoRoomForGoOnOverAFurtherSheet) {
  std::ofstream(dir_ + "/ring.txt") << RingDescription(150);
  ToolRun pdf = Plat("ring.txt -o ring.pdf");
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  std::size_t said = pdf.err.find("warning: ring.pdf: the first sheet has no room for ");
  ASSERT_NE(said, std::string::npos) << pdf.err;
  EXPECT_NE(pdf.err.find("lines of the line table, from ", said), std::string::npos) << pdf.err;
  EXPECT_NE(pdf.err.find(" on: they continue on sheet 2 (pages of the PDF)\n", said),
            std::string::npos)
      << pdf.err;
  EXPECT_EQ(pdf.out.find("left off"), std::string::npos) << pdf.out;
  ASSERT_EQ(std::system(("cd '" + dir_ + "' && pdfinfo ring.pdf > info.txt").c_str()), 0);
  EXPECT_NE(Slurp(dir_ + "/info.txt").find("Pages:           2\n"), std::string::npos)
      << Slurp(dir_ + "/info.txt");
  std::string words = PdfWords(dir_, "ring.pdf");
  std::size_t second = words.find('\f');
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(words.find("Sheet 1 of 2: the line table continues on sheet 2"), std::string::npos);
  EXPECT_NE(words.find("Sheet 2 of 2", second), std::string::npos);
  EXPECT_NE(words.find("Line table (continued)", second), std::string::npos);
  EXPECT_NE(words.find("LINE TABLE (cont.)", second), std::string::npos);
  // Each key between blanks, at the start of a line as elsewhere.
  for (std::size_t at = words.find('\n'); at != std::string::npos; at = words.find('\n', at + 2))
    words.insert(at + 1, " ");
  for (int i = 1; i <= 150; ++i) {
    // (The last corner's name is the reader's: the point of beginning's, or a number of its own.)
    std::string key =
        " " + std::to_string(i) + "\u2013" + (i < 150 ? std::to_string(i + 1) + " " : "");
    std::size_t at = words.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    EXPECT_EQ(words.find(key, at + 1), std::string::npos) << key;
  }
  ToolRun png = Plat("ring.txt -o ring.png --dpi 36");
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_NE(png.err.find("continue on sheet 2 (below the first in the one image, which is 2 "
                         "sheets tall)\n"),
            std::string::npos)
      << png.err;
  cairo_surface_t* image = cairo_image_surface_create_from_png((dir_ + "/ring.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(image), 306);   // 8.5 in at 36 dpi
  EXPECT_EQ(cairo_image_surface_get_height(image), 792);  // two sheets of 11 in
  cairo_surface_destroy(image);
  ToolRun svg = Plat("ring.txt -o ring.svg");
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_NE(Slurp(dir_ + "/ring.svg").find("height=\"1584pt\""), std::string::npos);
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

// `--corners` adds the corner table: each corner's feet north and east of the beginning.
TEST_F(PlatTool, CornersAskedForStandInACornerTable) {
  ToolRun run = Plat("LOT7.txt -o lot.pdf --corners");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string words = PdfWords(dir_, "lot.pdf");
  for (const char* text : {"CORNER TABLE", "North (ft)", "East (ft)", "185.40"})
    EXPECT_NE(words.find(text), std::string::npos) << text << "\n" << words;
  EXPECT_EQ(PdfWords(dir_, (Plat("LOT7.txt -o plain.pdf"), "plain.pdf")).find("CORNER"),
            std::string::npos);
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
