// System date and time as the texts the program shows and stores.
#pragma once
#include <string>

namespace q2 {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::string DateText() = 0;  // mm-dd-yyyy
  virtual std::string TimeText() = 0;  // hh:mm:ss, 24-hour
};

class SystemClock : public Clock {
 public:
  std::string DateText() override;
  std::string TimeText() override;
};

}  // namespace q2
