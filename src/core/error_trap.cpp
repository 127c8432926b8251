#include "core/error_trap.h"

#include "core/program.h"
#include "core/screen_output.h"
#include "model/number_text.h"

namespace q2 {

UnhandledError::UnhandledError(int number)
    : std::runtime_error(ErrorLine(number)), number_(number) {}

std::string ErrorLine(int number) {
  return "Error" + IntegerText(number) + " " + " committed.";
}

void ArmTrap(Program& p) {
  p.trap.ErrorNumber = 0;
  ++p.trap.armed;
}

void DisarmTrap(Program& p) {
  if (p.trap.armed > 0) --p.trap.armed;
}

int Trapped(Program& p, int result) {
  if (result == 0) return 0;
  if (p.trap.armed == 0) throw UnhandledError(result);
  p.trap.ErrorNumber = static_cast<std::int16_t>(result);
  if (!p.trap.ErrorTrapQuiet) SayLine(p, ErrorLine(result));
  return result;
}

}  // namespace q2
