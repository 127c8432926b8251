// A headless program for the map's tests: the fixed tables loaded, the printer on LPT1: (the
// file LPT1.PRN of the working directory unless a device hub is given), and the picture of
// the graphics screen kept at each wait for a key so that tests can compare it with what was
// printed.
#pragma once
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/headless_backend.h"
#include "shell/fixed_tables.h"
#include "shell/program.h"
#include "test_support.h"

namespace q2::test {

class CapturingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void Show(const TextScreen& text, const Graphics& graphics) override {
    if (graphics.Mode() != 0) {
      picture = graphics.Pixels();
      width = graphics.Width();
      height = graphics.Height();
    }
    HeadlessBackend::Show(text, graphics);
  }
  std::vector<std::uint8_t> picture;  // the last graphics screen shown
  int width = 0, height = 0;
};

class MapRun {
 public:
  explicit MapRun(std::string_view keys, Adapter adapter = Adapter::kVga,
                  DeviceHub* devices = nullptr, const std::string& snapshots = {}) {
    input_ = std::tmpfile();
    std::fwrite(keys.data(), 1, keys.size(), input_);
    std::fflush(input_);
    std::rewind(input_);
    log_ = ::open_memstream(&logBuffer_, &logSize_);
    backend_ = std::make_unique<CapturingBackend>(::fileno(input_), log_, snapshots);
    console_ =
        std::make_unique<Console>(*backend_, disk_, devices ? *devices : ports_, clock_, adapter);
    program_ = std::make_unique<Program>(*console_);
    Program& p = *program_;
    p.PrinterErrorMessage = "Catatonic printer error";
    LoadFixedTables(p);
    float w = p.graphics.GraphicsWidth, h = p.graphics.GraphicsHeight;
    p.params.ScreenAspect = p.graphics.GraphicsMode ? h / (w * 3.0f) * 4.0f : 0;
    UsePrinter(1);
    p.params.PrinterPort = "LPT1:";
    p.shots.To[0] = "Data for TOLBERN0. ver 2.01";
    p.shots.RowCount = 1;
  }
  ~MapRun() {
    program_.reset();
    console_.reset();
    backend_.reset();
    std::fclose(log_);
    std::free(logBuffer_);
    std::fclose(input_);
  }

  Program& P() { return *program_; }
  CapturingBackend& Screen() { return *backend_; }

  // The printer row, with the printer aspect of the table.
  void UsePrinter(int index) {
    program_->params.PrinterIndex = static_cast<std::int16_t>(index);
    program_->params.PrinterAspect = TablePrinterAspect(program_->printers.Row(index));
  }

  // A row of the shot table: its station, the station it was shot from, its coordinates.
  void AddRow(const std::string& to, const std::string& from, float north, float east) {
    ShotTable& t = program_->shots;
    t.To[t.RowCount] = to;
    t.From[t.RowCount] = from;
    t.NorthSum[t.RowCount] = north;
    t.EastSum[t.RowCount] = east;
    ++t.RowCount;
  }

  // Runs a command until it returns (true) or the keys run out (false).
  bool Run(void (*command)(Program&)) {
    try {
      command(*program_);
      return true;
    } catch (const InputEnded&) {
      return false;
    }
  }

  // Everything logged so far (rows scrolled off, screens cleared), then the screen as it is.
  std::string Log() {
    std::fflush(log_);
    std::string logged(logBuffer_, static_cast<std::size_t>(std::ftell(log_)));
    const TextScreen& s = console_->Screen();
    for (int r = 1; r <= s.LastUsedRow(); ++r) {
      std::string row = s.RowText(r);
      row.erase(row.find_last_not_of(' ') + 1);
      logged += row + "\n";
    }
    return logged;
  }

 private:
  std::FILE* input_;
  char* logBuffer_ = nullptr;
  std::size_t logSize_ = 0;
  std::FILE* log_;
  std::unique_ptr<CapturingBackend> backend_;
  RealDisk disk_;
  PortMap ports_;
  FixedClock clock_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Program> program_;
};

}  // namespace q2::test
