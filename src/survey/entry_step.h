// How one step of the shot dialogue ends.
#pragma once

namespace q2 {

enum class StepEnd {
  kValue,   // the value is stored in the row being entered
  kBackUp,  // the user typed "-": back to the step before
};

}  // namespace q2
