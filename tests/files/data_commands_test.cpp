#include "files/data_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "model/number_text.h"
#include "test_support.h"

namespace q2 {
namespace {

using test::kStartKeys;
using test::ReadBytes;
using test::WriteBytes;

const std::string kRight = std::string("\0M", 2);
const std::string kDown = std::string("\0P", 2);

std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(QUORBEL2_TEST_DATA) + "/" + name);
}

std::string Keys(const std::string& keys) {
  return std::string(kStartKeys) + keys;
}

bool Has(const std::string& log, const std::string& text) {
  return log.find(text) != std::string::npos;
}

// A disk whose writes fail as a full disk does.
class FullDisk : public RealDisk {
 public:
  int WriteReplacing(const std::string&, std::string_view) override { return 61; }
};

class DataCommands : public test::TempDirTest {};

struct NameCase {
  const char* onDisk;
  const char* typed;
  const char* presentFile;
};

TEST_F(DataCommands, ASurveyShotWrittenAndReadBackIsTheSameTable) {
  // S with every numbering default, the label, the corner's remark, no instant map, two shots.
  const std::string shoot =
      "S\r\r\rSquare lot\riron pin\r\r"
      "\r\r30.5\r100\rnorth-east side\r"
      "\r\rS59/30E\r12345678\rsouth, \"east\" side\r"
      "q\r";
  ShotTable written;
  auto run = test::RunKeys(Keys(shoot + "WLOT\rQ"), Adapter::kVga, [&](Program& p) {
    EXPECT_EQ(p.shots.RowCount, 4);
    EXPECT_EQ(p.PresentFile, "LOT.QRB");
    EXPECT_EQ(p.DataChanged, 0);
    written = p.shots;
  });
  EXPECT_EQ(run.status, 0) << run.log;
  const std::string bytes = ReadBytes("LOT.QRB");
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n") + 2),
            "\"Data for TOLBERN0. ver 2.01\",\"A program to plat a deed.\", 0 , 0 \r\n");
  EXPECT_TRUE(Has(bytes, "\r\n\"02\",\"01\", 120.5 , 1.234568E+07 \r\n")) << bytes;
  EXPECT_TRUE(Has(bytes, "\r\nsouth, \"east\" side\r\n")) << bytes;

  run = test::RunKeys(Keys("RLOT\rQ"), Adapter::kVga, [&](Program& p) {
    const ShotTable& t = p.shots;
    ASSERT_EQ(t.RowCount, written.RowCount);
    for (int i = 0; i < t.RowCount; ++i) {
      EXPECT_EQ(t.To[i], written.To[i]) << i;
      EXPECT_EQ(t.From[i], written.From[i]) << i;
      EXPECT_EQ(t.Direction[i], written.Direction[i]) << i;
      EXPECT_EQ(t.Distance[i], i == 3 ? 12345680.0f : written.Distance[i]) << i;
      EXPECT_EQ(t.Data[i], written.Data[i]) << i;
      EXPECT_EQ(NumberText(t.NorthIncrement[i]), NumberText(written.NorthIncrement[i])) << i;
      EXPECT_EQ(NumberText(t.EastInc[i]), NumberText(written.EastInc[i])) << i;
      EXPECT_EQ(NumberText(t.NorthSum[i]), NumberText(written.NorthSum[i])) << i;
      EXPECT_EQ(NumberText(t.EastSum[i]), NumberText(written.EastSum[i])) << i;
      EXPECT_EQ(t.Remark[i], written.Remark[i]) << i;
    }
  });
  EXPECT_EQ(run.status, 0) << run.log;
}

TEST_F(DataCommands, ReadAddsTheExtensionOnlyToANameWithoutAPoint) {
  const NameCase cases[] = {
      {"SURVEY.QRB", "SURVEY", "SURVEY.QRB"},
      {"SURVEY.DAT", "SURVEY.DAT", "SURVEY.DAT"},
      {"SURVEY.QRB", "survey", "survey.QRB"},
  };
  for (const auto& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator("."))
      std::filesystem::remove_all(entry.path());
    WriteBytes(c.onDisk, Fixture("plain.QRB"));
    auto run =
        test::RunKeys(Keys(std::string("R") + c.typed + "\rQ"), Adapter::kVga, [&](Program& p) {
          EXPECT_EQ(p.shots.RowCount, 4) << c.typed;
          EXPECT_EQ(p.PresentFile, c.presentFile);
          EXPECT_EQ(p.DataChanged, 0);
        });
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Has(run.log, "Read which file? " + std::string(c.typed) + "\n\"" + c.presentFile +
                                 "\"\nData for TOLBERN0. ver 2.01\n"))
        << run.log;
  }
}

TEST_F(DataCommands, WriteAppendsTheExtensionAndWritesTheSurveyRead) {
  WriteBytes("SOURCE.DAT", Fixture("extended.QRB"));
  WriteBytes("SURVEY.QRB", "old");
  auto run = test::RunKeys(Keys("RSOURCE.DAT\rWSURVEY\r\r"), Adapter::kVga);
  EXPECT_TRUE(Has(run.log, "SURVEY.QRB already exists. Overwrite it? N\n")) << run.log;
  EXPECT_EQ(ReadBytes("SURVEY.QRB"), "old");
  run = test::RunKeys(Keys("RSOURCE.DAT\rWSURVEY\rYQ"), Adapter::kVga, [](Program& p) {
    EXPECT_EQ(p.PresentFile, "SURVEY.QRB");
    EXPECT_EQ(p.DataChanged, 0);
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadBytes("SURVEY.QRB"), Fixture("extended.QRB"));
  test::RunKeys(Keys("RSOURCE.DAT\rWNEW.QRB\r"), Adapter::kVga);
  EXPECT_EQ(ReadBytes("NEW.QRB.QRB"), Fixture("extended.QRB"));
}

TEST_F(DataCommands, ReadWithAnEmptyNameReadsTheFilePointedAt) {
  WriteBytes("A.QRB", Fixture("plain.QRB"));
  WriteBytes("B.DAT", Fixture("extended.QRB"));
  auto run = test::RunKeys(Keys("R\r" + kRight + kRight + "\rQ"), Adapter::kVga, [](Program& p) {
    EXPECT_EQ(p.shots.RowCount, 4);
    EXPECT_EQ(p.PresentFile, "B.DAT");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Has(run.log,
                  "Arrow keys to point; Enter to select, Esc to abort\n"
                  "..          <DIR> A       .QRB      B       .DAT"))
      << run.log;
  EXPECT_TRUE(Has(run.log, "\"B.DAT\"\nData for QUORBEL0. ver 2.01\n"));
}

TEST_F(DataCommands, EscInTheListingChangesNothing) {
  WriteBytes("A.QRB", Fixture("plain.QRB"));
  auto run = test::RunKeys(Keys("R\r" + kRight + "\x1bQ"), Adapter::kVga, [](Program& p) {
    EXPECT_EQ(p.shots.RowCount, 0);
    EXPECT_EQ(p.PresentFile, kNoFile);
  });
  EXPECT_EQ(run.status, 0);
}

TEST_F(DataCommands, AMissingFileOffersTheFilesWithTheExtension) {
  WriteBytes("A.QRB", Fixture("plain.QRB"));
  WriteBytes("B.DAT", Fixture("extended.QRB"));
  auto run = test::RunKeys(Keys("RNOSUCH\r\rQ"), Adapter::kVga, [](Program& p) {
    EXPECT_EQ(p.shots.RowCount, 4);
    EXPECT_EQ(p.PresentFile, "A.QRB");
  });
  EXPECT_TRUE(Has(run.log, "File not found, better luck next time.\n")) << run.log;
  EXPECT_TRUE(Has(run.log, "Arrow keys to point; Enter to select, Esc to abort\nA       .QRB\n"));
  std::filesystem::remove("A.QRB");
  run = test::RunKeys(Keys("RNOSUCH\rQ"), Adapter::kVga,
                      [](Program& p) { EXPECT_EQ(p.PresentFile, "NOSUCH.QRB"); });
  EXPECT_TRUE(Has(run.log, "No files found\n")) << run.log;
}

struct FailureCase {
  const char* typed;
  const char* lines;
};

TEST_F(DataCommands, ReadReportsItsOwnMessageForOtherFailures) {
  std::filesystem::create_directory("SUB.QRB");
  WriteBytes("afile", "");
  const FailureCase cases[] = {
      {"SUB.QRB\r", "\"SUB.QRB\"\nError  75  committed.\nWhucchawanna do?\n"},
      // W turns the trap's own line on.
      {"SUB.QRB\rWX\rRSUB.QRB\r",
       "\"SUB.QRB\"\nError 75  committed.\nError  75  committed.\nWhucchawanna do?\n"},
      {"afile/SURVEY\r\r\r ",
       "\"afile/SURVEY.QRB\"\nYou appear to have lost the path.\n"
       "The values for input/output parameters are:    <PARAMTRS>\n"},
  };
  for (const auto& c : cases) {
    auto run = test::RunKeys(Keys(std::string("R") + c.typed + "Q"), Adapter::kVga,
                             [](Program& p) { EXPECT_EQ(p.shots.RowCount, 0); });
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(Has(run.log, c.lines)) << run.log;
  }
}

TEST_F(DataCommands, AFailedWriteKeepsTheEarlierFileAndTheQuit) {
  WriteBytes("SOURCE.DAT", Fixture("plain.QRB"));
  WriteBytes("afile", "");
  const FailureCase cases[] = {
      {"afile/SURVEY\rY", "Error 76  committed.\nYou appear to have lost the path.\n"},
      {"/proc/SURVEY\r", "Error 53  committed.\nError  53  committed.\n"},
  };
  // R twice: the second read goes onto a full table, so there are unsaved changes.
  for (const auto& c : cases) {
    auto run = test::RunKeys(
        Keys(std::string("RSOURCE.DAT\rRSOURCE.DAT\rW") + c.typed + "Q" + "N" + c.typed),
        Adapter::kVga, [](Program& p) {
          EXPECT_EQ(p.shots.RowCount, 8);
          EXPECT_EQ(p.DataChanged, 1);
        });
    EXPECT_EQ(run.status, 3) << run.log;
    EXPECT_TRUE(Has(run.log, c.lines)) << run.log;
    EXPECT_TRUE(Has(run.log, "Are you Saved? N\n")) << run.log;
    EXPECT_TRUE(Has(run.log, std::string(c.lines) + "The data are not saved.\nWhucchawanna do?\n"))
        << run.log;
  }
}

TEST_F(DataCommands, AFullDiskLeavesTheEarlierFileAsItWas) {
  WriteBytes("SURVEY.QRB", Fixture("plain.QRB"));
  FullDisk disk;
  test::TestProgram t(Keys("RSURVEY\rRSURVEY\rWSURVEY\rYQNSURVEY\rY"), Adapter::kVga, &disk);
  EXPECT_EQ(t.Run(), 3);
  std::string log = t.Log();
  EXPECT_TRUE(Has(log,
                  "SURVEY.QRB already exists. Overwrite it? Y\n"
                  "Error 61  committed.\nError  61  committed.\n"))
      << log;
  EXPECT_TRUE(Has(log, "Error  61  committed.\nThe data are not saved.\n")) << log;
  EXPECT_EQ(ReadBytes("SURVEY.QRB"), Fixture("plain.QRB"));
  EXPECT_EQ(t.P().DataChanged, 1);
}

TEST_F(DataCommands, AWriteProtectedSurveyIsRefusedAndKept) {
  WriteBytes("SURVEY.QRB", Fixture("plain.QRB"));
  ::chmod("SURVEY.QRB", 0444);
  auto run = test::RunKeys(Keys("RSURVEY\rWSURVEY\rY"), Adapter::kVga);
  EXPECT_TRUE(Has(run.log,
                  "SURVEY.QRB already exists. Overwrite it? Y\n"
                  "Error 70  committed.\nError  70  committed.\n"))
      << run.log;
  EXPECT_EQ(ReadBytes("SURVEY.QRB"), Fixture("plain.QRB"));
}

TEST_F(DataCommands, ATableOfNoKnownDialectWritesNoFile) {
  WriteBytes("OLD.QRB", "old");
  auto run = test::RunKeys(Keys("WNEW\rWOLD\rY"), Adapter::kVga);
  EXPECT_TRUE(Has(run.log, "Write the data to which file? NEW\nUnknown data format\n")) << run.log;
  EXPECT_EQ(ReadBytes("NEW.QRB"), "<missing>");
  EXPECT_EQ(ReadBytes("OLD.QRB"), "old");
}

TEST_F(DataCommands, AnEmptyTableWritesNoFileAndKeepsTheOldOne) {
  WriteBytes("SURVEY.QRB", Fixture("plain.QRB"));
  auto run = test::RunKeys(Keys("RSURVEY\rT\rWSURVEY\rYWNEW\r"), Adapter::kVga,
                           [](Program& p) { EXPECT_EQ(p.shots.RowCount, 0); });
  EXPECT_TRUE(
      Has(run.log, "SURVEY.QRB already exists. Overwrite it? Y\nThere are no data to write.\n"))
      << run.log;
  EXPECT_TRUE(Has(run.log, "Write the data to which file? NEW\nThere are no data to write.\n"))
      << run.log;
  EXPECT_EQ(ReadBytes("SURVEY.QRB"), Fixture("plain.QRB"));
  EXPECT_EQ(ReadBytes("NEW.QRB"), "<missing>");
}

TEST_F(DataCommands, ThrowKeepsTheTableWhenTheSaveWroteNothing) {
  WriteBytes("SOURCE.DAT", Fixture("plain.QRB"));
  auto run =
      test::RunKeys(Keys("RSOURCE.DAT\rRSOURCE.DAT\rT\r\r\r x"), Adapter::kVga, [](Program& p) {
        EXPECT_EQ(p.shots.RowCount, 8);
        EXPECT_EQ(p.DataChanged, 1);
      });
  EXPECT_TRUE(Has(run.log, "Throw out the data? Y\n\nSave it first? Y\n\n")) << run.log;
  EXPECT_TRUE(Has(run.log, "Stroke my key \xC2\xBF\nThe data are not saved.\n")) << run.log;
}

TEST_F(DataCommands, ThrowEmptiesTheTable) {
  WriteBytes("SOURCE.DAT", Fixture("plain.QRB"));
  const char* scripts[] = {"T\rN", "T\r\rSAVED\r"};
  for (const char* script : scripts) {
    test::RunKeys(Keys(std::string("RSOURCE.DAT\rRSOURCE.DAT\r") + script), Adapter::kVga,
                  [](Program& p) {
                    EXPECT_EQ(p.shots.RowCount, 0);
                    EXPECT_EQ(p.PresentFile, kNoFile);
                    EXPECT_EQ(p.DataChanged, 0);
                  });
  }
  EXPECT_EQ(ReadBytes("SAVED.QRB").size(), 2 * Fixture("plain.QRB").size());
}

}  // namespace
}  // namespace q2
