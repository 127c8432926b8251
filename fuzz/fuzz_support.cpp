#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "app/fixed_tables.h"
#include "app/startup.h"

namespace q2::fuzz {

FuzzRun::FuzzRun(std::string_view keys) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  // A pipe holds 64 KiB; the fuzz inputs are far shorter.
  if (::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
  ::close(fds[1]);
  input_ = fds[0];
  log_ = std::fopen("/dev/null", "w");
  backend_ = std::make_unique<HeadlessBackend>(input_, log_);
  console_ = std::make_unique<Console>(*backend_, disk, devices_, clock_, Adapter::kVga);
  program_ = std::make_unique<Program>(*console_);
}

FuzzRun::~FuzzRun() {
  program_.reset();
  console_.reset();
  backend_.reset();
  std::fclose(log_);
  ::close(input_);
}

int FuzzRun::Run() {
  return RunProgram(*program_);
}

FuzzProgram::FuzzProgram() : FuzzRun("") {
  LoadFixedTables(P());
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

}  // namespace q2::fuzz
