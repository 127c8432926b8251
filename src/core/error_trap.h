// The shared error trap. An operation that may fail on a disk, printer or screen mode sets
// ErrorNumber to 0, arms the trap, performs its steps, disarms it and tests ErrorNumber.
// While armed, a failing step is recorded and, unless ErrorTrapQuiet is on, reported as
// "Error", the number and " committed."; the operation goes on with its next step.
// A failure outside an armed trap is thrown as UnhandledError and reported by the menu.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace q2 {

struct Program;

struct ErrorTrapState {
  std::int16_t ErrorNumber = 0;
  bool ErrorTrapQuiet = false;
  int armed = 0;  // nesting depth; 0 = disarmed
};

class UnhandledError : public std::runtime_error {
 public:
  explicit UnhandledError(int number);
  int Number() const { return number_; }

 private:
  int number_;
};

// "Error", the IntegerText of the number and its blank, " committed." ("Error 5  committed.").
std::string ErrorLine(int number);

// Sets ErrorNumber to 0 and arms the trap.
void ArmTrap(Program& p);
void DisarmTrap(Program& p);
// A step's result: 0 passes; any other number is recorded by the armed trap (and its line
// printed unless quiet), or thrown as UnhandledError when the trap is not armed.
// Returns the result.
int Trapped(Program& p, int result);

// Arms the trap for the lifetime of the guard.
class TrapGuard {
 public:
  explicit TrapGuard(Program& p) : p_(p) { ArmTrap(p_); }
  ~TrapGuard() { DisarmTrap(p_); }
  TrapGuard(const TrapGuard&) = delete;
  TrapGuard& operator=(const TrapGuard&) = delete;

 private:
  Program& p_;
};

}  // namespace q2
