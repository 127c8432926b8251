#include "bench_support.h"

#include <cmath>

#include "app/fixed_tables.h"
#include "app/startup.h"
#include "model/number_text.h"
#include "model/traverse.h"

namespace q2::bench {
namespace {

class CountingChannel : public ByteChannel {
 public:
  explicit CountingChannel(long long& bytes) : bytes_(bytes) {}
  int Write(std::string_view b) override {
    bytes_ += static_cast<long long>(b.size());
    return 0;
  }
  int Close() override { return 0; }

 private:
  long long& bytes_;
};

}  // namespace

bool SameKeyBackend::FetchKeys(Keyboard& keys, bool) {
  keys.PushChar(key_);
  return true;
}

std::unique_ptr<ByteChannel> CountingPorts::OpenPort(const std::string&, int& error) {
  error = 0;
  return std::make_unique<CountingChannel>(bytes);
}

BenchProgram::BenchProgram(std::uint8_t key) : backend_(key) {
  console_ = std::make_unique<Console>(backend_, disk_, ports, clock_, Adapter::kVga);
  program_ = std::make_unique<Program>(*console_);
  Program& p = *program_;
  LoadFixedTables(p);
  float w = p.graphics.GraphicsWidth, h = p.graphics.GraphicsHeight;
  p.params.ScreenAspect = h / (w * 3.0f) * 4.0f;
  p.params.PrinterIndex = 1;
  p.params.PrinterPort = "LPT1:";
}

void SurveyOf100Rows(Program& p) {
  ShotTable& t = p.shots;
  t = ShotTable{};
  t.To[0] = "Data for TOLBERN0. ver 2.01";
  t.From[0] = "A program to plat a deed.";
  t.Data[0] = "Originally opened 12-22-2026  10:30:00.";
  t.Remark[0] =
      "DataStructure: To, From, Direction, Distance, Data, NorthIncrement, EastInc, NorthSum, "
      "EastSum, Remark";
  t.To[1] = t.From[1] = "00";
  t.Data[1] = "c0A t0F \xEB 0Spiral";
  t.Remark[1] = "Beginning corner";
  for (int r = 2; r < kRowBound; ++r) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d", r - 1);
    t.To[r] = name;
    t.From[r] = t.To[r - 1];
    t.Direction[r] = static_cast<float>(std::fmod(r * 37.37, 360.0));
    t.Distance[r] = 10 + static_cast<float>(r) * 1.7f;
    t.Data[r] = " c" + NumberText(t.Direction[r]).substr(1) + "A t" +
                NumberText(t.Distance[r]).substr(1) + "F \xEB 0";
    t.Remark[r] = "Shot " + std::to_string(r);
  }
  t.RowCount = kRowBound;
  Recalculate(p.shots, p.params.Declination);
}

}  // namespace q2::bench
