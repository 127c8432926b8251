#include "platform/clock.h"

#include <ctime>

namespace q2 {
namespace {

std::string Format(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &local);
  return buf;
}

}  // namespace

std::string SystemClock::DateText() {
  return Format("%m-%d-%Y");
}
std::string SystemClock::TimeText() {
  return Format("%H:%M:%S");
}

}  // namespace q2
