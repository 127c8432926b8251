// What the deed desk answers: every warning the tools give for the same text, an answer
// without its plat that says so, the plat of an unchanged text drawn once, each download the
// tool's own file for the same options, answers sent as they are; and the serve command's --listen
// and --open, on the real executable.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_program.h"
#include "serve/reading.h"
#include "tests/serve/desk_process.h"

namespace q2::serve {
namespace {

using nlohmann::json;

const std::string kCalls =
    "Beginning at a stone; thence N 10 E 100 feet; thence S 80 E 100 feet; "
    "thence S 10 W 100 feet; thence N 80 W 100 feet to the beginning.\n";

// A folder of the test's own under the system's temporary folder, removed at the end.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "q2-desk-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  ~Folder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << text;
    return path_ + "/" + name;
  }

 private:
  std::string path_;
};

// The warnings `quorbel2 close` prints for `text` saved as `name`, without "quorbel2 close: ".
std::vector<std::string> ToolWarnings(const std::string& name, const std::string& text) {
  Folder folder;
  folder.Write(name, text);
  ChildOutcome close = RunChildProgram({QUORBEL2_BINARY, "close", name}, folder.path(), 30);
  std::vector<std::string> warnings;
  std::istringstream lines(close.err);
  const std::string prefix = "quorbel2 close: ";
  for (std::string line; std::getline(lines, line);)
    if (line.find(": warning: ") != std::string::npos && line.rfind(prefix, 0) == 0)
      warnings.push_back(line.substr(prefix.size()));
  return warnings;
}

struct Warned {
  const char* what;
  const char* header;  // the header lines before kCalls
  std::size_t count;   // warnings the tool gives
  int line;            // of the declination's warning, when there is one
  int column;
};

constexpr Warned kWarned[] = {
    {"a place the gazetteer does not know", "Location: Nowhereville County, ZZ\nDate: 1998-06-01\n",
     1, 1, 11},
    {"a place that several far apart share", "Date: 1998-06-01\nLocation:  Springfield\n", 1, 2,
     12},
    {"a whole state, and a length that is no part of a call",
     "Title: A lot\nLocation: Texas\nDate: 1998-06-01\n50 links\n", 2, 2, 11},
    {"a known county", "Location: Travis County, TX\nDate: 1998-06-01\n", 0, 0, 0},
};

TEST(DeskAnswers, GiveEveryWarningTheToolsGive) {
  DeskProcess desk;
  httplib::Client client = desk.Client();
  for (const Warned& row : kWarned) {
    std::string text = std::string(row.header) + kCalls;
    json body = {{"description", text}, {"options", {{"name", "lot.txt"}}}, {"plat", false}};
    auto read = client.Post("/api/read?token=" + desk.token(), body.dump(), "application/json");
    ASSERT_TRUE(read) << row.what;
    ASSERT_EQ(read->status, 200) << row.what << ": " << read->body;
    json answer = json::parse(read->body);
    std::vector<std::string> shown;
    for (const json& warning : answer["warnings"]) shown.push_back(warning["text"]);
    EXPECT_EQ(shown, ToolWarnings("lot.txt", text)) << row.what;
    EXPECT_EQ(shown.size(), row.count) << row.what;
    if (row.line == 0 || shown.size() != row.count) continue;
    const json& declination = answer["warnings"].back();
    EXPECT_EQ(declination["line"], row.line) << row.what;
    EXPECT_EQ(declination["column"], row.column) << row.what;
  }
}

TEST(DeskAnswers, APlatNotDrawnSaysSo) {
  ReadingTools tools;
  BoundedWork busy(10, 0, 0);  // as when earlier plats are all still running past their time
  struct Row {
    const char* what;
    std::string text;
    const char* message;
  } rows[] = {
      {"a plat with no time left for it", kCalls, "still being laid out"},
      {"a description that is not read", "Beginning at a stone; thence N 10 E 100 feat;",
       "not read"},
  };
  for (const Row& row : rows) {
    std::string error;
    json answer = json::parse(DeskAnswer(row.text, DeskOptions{}, tools, &busy, error).value());
    ASSERT_TRUE(answer["platMissing"].is_string()) << row.what;
    EXPECT_NE(answer["platMissing"].get<std::string>().find(row.message), std::string::npos)
        << row.what << ": " << answer["platMissing"];
    EXPECT_EQ(answer["plat"]["error"], answer["platMissing"]) << row.what;
  }
  std::string error;
  json unasked = json::parse(DeskAnswer(kCalls, DeskOptions{}, tools, nullptr, error).value());
  EXPECT_TRUE(unasked["plat"].is_null());
  EXPECT_TRUE(unasked["platMissing"].is_null());
}

// The plat of an answer, or why it is missing.
std::string PlatOf(const std::string& text, const DeskOptions& options, const ReadingTools& tools,
                   BoundedWork& work) {
  std::string error;
  json answer = json::parse(DeskAnswer(text, options, tools, &work, error).value());
  return answer["plat"].contains("svg") ? "drawn" : answer["platMissing"].get<std::string>();
}

TEST(DeskAnswers, APlatOfAnUnchangedTextIsDrawnOnce) {
  ReadingTools tools;
  BoundedWork ample(60, 4, 8);
  BoundedWork hasty(1e-6, 4, 8);  // gives up at once, and leaves the plat to finish alone
  BoundedWork busy(60, 0, 0);     // starts nothing
  DeskOptions scaled;
  scaled.scale = "1in=50ft";
  ASSERT_EQ(PlatOf(kCalls, {}, tools, ample), "drawn");
  EXPECT_EQ(PlatOf(kCalls, {}, tools, busy), "drawn") << "the same text and options";
  EXPECT_NE(PlatOf(kCalls, scaled, tools, busy).find("still being laid out"), std::string::npos)
      << "another scale is another plat";
  std::string late = kCalls + "\n";
  // Given up on (or, on a machine so busy that the waiting thread starts late, drawn in time),
  // the plat is kept once it is done, for the next request of its text.
  std::string first = PlatOf(late, {}, tools, hasty);
  EXPECT_TRUE(first == "drawn" || first.find("took longer") != std::string::npos) << first;
  std::string given = "";
  for (int i = 0; i < 600 && (given = PlatOf(late, {}, tools, busy)) != "drawn"; ++i)
    ::usleep(50000);
  EXPECT_EQ(given, "drawn");
}

TEST(DeskAnswers, AreSentAsTheyAreToABrowserThatTakesBrotli) {
  DeskProcess desk;
  httplib::Client client = desk.Client();
  client.set_decompress(false);
  httplib::Headers headers = {{"Accept-Encoding", "gzip, deflate, br"},
                              {"Authorization", "Bearer " + desk.token()}};
  json read = {{"description", kCalls}, {"options", json::object()}};
  json svg = {{"description", kCalls}, {"options", json::object()}, {"format", "svg"}};
  json report = {{"description", kCalls}, {"options", json::object()}, {"format", "json"}};
  struct Row {
    const char* path;
    std::string body;  // empty: GET
  } rows[] = {{"/page.js", ""},
              {"/api/read", read.dump()},
              {"/api/file", svg.dump()},
              {"/api/file", report.dump()}};
  for (const Row& row : rows) {
    auto answer = row.body.empty() ? client.Get(row.path, headers)
                                   : client.Post(row.path, headers, row.body, "application/json");
    ASSERT_TRUE(answer) << row.path;
    EXPECT_EQ(answer->status, 200) << row.path << " " << row.body;
    EXPECT_FALSE(answer->has_header("Content-Encoding")) << row.path << " " << row.body;
  }
}

TEST(DeskAnswers, EachDownloadIsTheToolsOwnFile) {
  DeskProcess desk;
  httplib::Client client = desk.Client();
  struct Row {
    const char* format;
    json options;
    std::vector<std::string> tool;  // its command line after the program; empty output: stdout
    const char* output;
  } rows[] = {
      {"svg", json::object(), {"plat", "lot.txt", "-o", "lot.svg"}, "lot.svg"},
      {"png",
       {{"dpi", "100"}, {"paper", "a4"}, {"scale", "1in=50ft"}},
       {"plat", "lot.txt", "-o", "lot.png", "--dpi", "100", "--paper", "a4", "--scale", "1in=50ft"},
       "lot.png"},
      {"geojson",
       {{"origin", "40.5,-105.25"}, {"date", "1950-06-01"}},
       {"export", "lot.txt", "-o", "lot.geojson", "--origin", "40.5,-105.25", "--date",
        "1950-06-01"},
       "lot.geojson"},
      {"dxf",
       {{"crs", "EPSG:32613"}, {"corner", "500000,4480000"}, {"rotate", "1.5"}},
       {"export", "lot.txt", "-o", "lot.dxf", "--crs", "EPSG:32613", "--at", "500000,4480000",
        "--rotate", "1.5"},
       "lot.dxf"},
      {"json",
       {{"accept", "1:5000"}, {"units", "m"}, {"method", "transit"}, {"declination", "2.5W"}},
       {"close", "lot.txt", "--json", "--accept", "1:5000", "--units", "m", "--method", "transit",
        "--declination", "2.5W"},
       ""},
  };
  for (const Row& row : rows) {
    json options = row.options;
    options["name"] = "lot.txt";
    json body = {{"description", kCalls}, {"options", options}, {"format", row.format}};
    auto got = client.Post("/api/file?token=" + desk.token(), body.dump(), "application/json");
    ASSERT_TRUE(got) << row.format;
    ASSERT_EQ(got->status, 200) << row.format << ": " << got->body;
    Folder folder;
    folder.Write("lot.txt", kCalls);
    std::vector<std::string> argv = {QUORBEL2_BINARY};
    argv.insert(argv.end(), row.tool.begin(), row.tool.end());
    ChildOutcome tool = RunChildProgram(argv, folder.path(), 30);
    std::string expected = tool.out;
    if (*row.output) {
      std::ifstream file(folder.path() + "/" + row.output, std::ios::binary);
      expected.assign(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_FALSE(expected.empty()) << row.format << ": " << tool.err;
    EXPECT_TRUE(got->body == expected)
        << row.format << ": " << got->body.size() << " and " << expected.size() << " bytes";
  }
}

TEST(DeskCommand, ListenOnAnotherAddressIsPrintedAsAWarning) {
  struct Row {
    const char* listen;
    bool warned;
  } rows[] = {{"127.0.0.1", false}, {"0.0.0.0", true}};
  for (const Row& row : rows) {
    DeskProcess desk({"--listen", row.listen});
    EXPECT_EQ(desk.address(),
              "http://" + std::string(row.listen) + ":" + std::to_string(desk.port()) + "/");
    httplib::Client client = desk.Client();
    auto answer = client.Get("/api/formats?token=" + desk.token());
    ASSERT_TRUE(answer) << row.listen;
    EXPECT_EQ(answer->status, 200) << row.listen;
    EXPECT_EQ(desk.End(), 0);
    bool warned = desk.printedErr().find("warning: listening on " + std::string(row.listen)) !=
                  std::string::npos;
    EXPECT_EQ(warned, row.warned) << row.listen << ": " << desk.printedErr();
  }
}

TEST(DeskCommand, OpenRunsTheOpenerWithTheAddressAsOneArgument) {
  Folder folder;
  std::string record = folder.path() + "/opened";
  std::string opener =
      folder.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record +
                                   ".part'\nmv '" + record + ".part' '" + record + "'\n");
  ::chmod(opener.c_str(), 0755);
  DeskProcess desk({"--open"}, folder.path() + ":/usr/bin:/bin");
  // The opener runs beside the server; it has written its arguments when the file appears.
  for (int i = 0; i < 3000 && !std::filesystem::exists(record); ++i) ::usleep(10000);
  std::ifstream opened(record);
  std::string count, address;
  std::getline(opened, count);
  std::getline(opened, address);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(address, desk.address() + "?token=" + desk.token());
  EXPECT_EQ(desk.End(), 0);
  EXPECT_EQ(desk.printedErr(), "");
}

TEST(DeskCommand, OpenWithoutAnOpenerSaysSoAndServesOn) {
  Folder empty;
  DeskProcess desk({"--open"}, empty.path());
  httplib::Client client = desk.Client();
  auto answer = client.Get("/api/formats?token=" + desk.token());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(desk.End(), 0);
  EXPECT_NE(desk.printedErr().find("cannot open the browser"), std::string::npos)
      << desk.printedErr();
}

}  // namespace
}  // namespace q2::serve
