#include "test_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/fixed_tables.h"
#include "app/startup.h"
#include "platform/cp437.h"

namespace q2::test {

void TempDirTest::SetUp() {
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "q2test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  ASSERT_NE(made, nullptr);
  dir_ = made;
  std::filesystem::current_path(dir_);
}

void TempDirTest::TearDown() {
  std::filesystem::current_path(previous_);
  std::error_code ec;
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(dir_, ec);
}

void WriteBytes(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void CapturingBackend::Show(const TextScreen& text, const Graphics& graphics) {
  if (graphics.Mode() != 0) {
    picture = graphics.Pixels();
    width = graphics.Width();
    height = graphics.Height();
  }
  HeadlessBackend::Show(text, graphics);
}

TestProgram::TestProgram(std::string_view keys, Adapter adapter, Disk* disk, DeviceHub* devices,
                         const std::string& snapshots) {
  input_ = std::tmpfile();
  std::fwrite(keys.data(), 1, keys.size(), input_);
  std::fflush(input_);
  std::rewind(input_);
  log_ = ::open_memstream(&logBuffer_, &logSize_);
  backend_ = std::make_unique<CapturingBackend>(::fileno(input_), log_, snapshots);
  console_ = std::make_unique<Console>(*backend_, disk ? *disk : realDisk_,
                                       devices ? *devices : realPorts_, clock_, adapter);
  program_ = std::make_unique<Program>(*console_);
}

TestProgram::~TestProgram() {
  program_.reset();
  console_.reset();
  backend_.reset();
  std::fclose(log_);
  std::free(logBuffer_);
  std::fclose(input_);
}

int TestProgram::Run() {
  return RunProgram(*program_);
}

void TestProgram::LoadTables() {
  LoadFixedTables(*program_);
  console_->Screen().Clear();
  std::fflush(log_);
  std::fseek(log_, 0, SEEK_SET);
  std::fflush(log_);
}

std::string TestProgram::ScreenText() {
  const TextScreen& s = console_->Screen();
  std::string out;
  int last = s.LastUsedRow();
  for (int r = 1; r <= last; ++r) {
    std::string row = s.RowText(r);
    row.erase(row.find_last_not_of(' ') + 1);
    out += Cp437ToUtf8(row);
    out += '\n';
  }
  return out;
}

std::string TestProgram::Log() {
  std::fflush(log_);
  std::string logged(logBuffer_, std::ftell(log_));
  return logged + ScreenText();
}

RunResult RunKeys(std::string_view keys, Adapter adapter,
                  const std::function<void(Program&)>& after) {
  TestProgram t(keys, adapter);
  RunResult result;
  result.status = t.Run();
  result.log = t.Log();
  // Finish has already written the final screen to the log.
  std::string screen = t.ScreenText();
  if (!screen.empty() && result.log.size() >= screen.size())
    result.log.erase(result.log.size() - screen.size());
  if (after) after(t.P());
  return result;
}

}  // namespace q2::test
