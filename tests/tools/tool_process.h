// The built program run as a whole process in a folder of the test's own, for the tests of
// the command-line tools: its exit status and what it wrote on each stream.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace q2::tools {

struct Ran {
  int status = -1;
  std::string out, err;
};

// The bytes of a file; empty when it cannot be read.
inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ToolProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("q2-tool-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs `program` with `arguments`, written as a shell would need them (quote names).
  Ran RunProgram(const std::string& arguments, const std::string& program = QUORBEL2_BINARY) {
    std::string command = "'" + program + "' " + arguments + " > '" + (dir_ / "out").string() +
                          "' 2> '" + (dir_ / "err").string() + "'";
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir_ / "out"), Slurp(dir_ / "err")};
  }

  std::filesystem::path dir_;
};

}  // namespace q2::tools
