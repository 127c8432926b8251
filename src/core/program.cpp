#include "core/program.h"

namespace q2 {

Program::Program(Console& c) : console(c), screen(c.Screen()) {}

}  // namespace q2
