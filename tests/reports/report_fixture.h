// A small survey for the report commands, run headless on a key script, and printer ports
// that fail.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "test_support.h"

namespace q2::test {

// Texts laid out in the 14-column print zones: each is padded to the next zone.
inline std::string Zoned(const std::vector<std::string>& fields) {
  std::string line;
  for (const auto& f : fields) {
    line += f;
    line += std::string(14 - line.size() % 14, ' ');
  }
  return line;
}

// Three rows: the beginning corner 1, a shot to 2 and a shot to 3, with entry records and
// remarks. The sums of row 3 are set apart from its shot to show the carries of the list.
inline void FillSurvey(Program& p) {
  ShotTable& t = p.shots;
  t.To[1] = "1", t.From[1] = "1", t.Remark[1] = "Iron pin";
  t.To[2] = "2", t.From[2] = "1", t.Direction[2] = 214.5f, t.Distance[2] = 100;
  t.Data[2] = "S34.5W 100", t.Remark[2] = "Fence corner";
  t.NorthSum[2] = -82.41262f, t.EastSum[2] = -56.64062f;
  t.To[3] = "3", t.From[3] = "2", t.Direction[3] = 3, t.Distance[3] = 10.5f;
  t.Data[3] = "3 10/6", t.Remark[3] = "Oak";
  t.NorthSum[3] = -10.5f, t.EastSum[3] = 11.9999f;
  t.RowCount = 4;
  p.PresentFile = "FARM.QRB";
  p.params.PrinterPort = "LPT1:";
}

// A program with the fixed tables loaded and the survey filled, fed `keys`.
class ReportRun {
 public:
  explicit ReportRun(const std::string& keys, DeviceHub* devices = nullptr)
      : t_(keys, Adapter::kVga, nullptr, devices) {
    t_.LoadTables();
    FillSurvey(t_.P());
  }
  Program& P() { return t_.P(); }
  // Runs a command until it returns or the keys run out; true when it returned.
  bool Command(void (*command)(Program&)) {
    try {
      command(t_.P());
      return true;
    } catch (const InputEnded&) {
      return false;
    }
  }
  std::string Log() { return t_.Log(); }

 private:
  TestProgram t_;
};

// A hub whose ports either refuse to open or accept `budget` bytes and then fail with 27.
class FailingHub : public DeviceHub {
 public:
  FailingHub(int openError, std::size_t budget) : openError_(openError), budget_(budget) {}
  std::unique_ptr<ByteChannel> OpenPort(const std::string&, int& error) override {
    error = openError_;
    if (openError_) return nullptr;
    ++opened;
    return std::make_unique<Channel>(*this);
  }
  int opened = 0;
  int closed = 0;
  std::string received;

 private:
  struct Channel : ByteChannel {
    explicit Channel(FailingHub& owner) : hub(owner) {}
    int Write(std::string_view bytes) override {
      if (hub.received.size() + bytes.size() > hub.budget_) return 27;
      hub.received += bytes;
      return 0;
    }
    int Close() override {
      ++hub.closed;
      return 0;
    }
    FailingHub& hub;
  };
  int openError_;
  std::size_t budget_;
};

}  // namespace q2::test
