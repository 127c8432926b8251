// The enclosed area of the loop, offered at the end of a loop closure.
#pragma once

namespace q2 {

struct Program;

// The area offer: asks whether to compute, whether the user is sure of the loop, prints the
// area (and "But I'm not sure either." unless the user was sure) and waits for a key.
// Reads the shot table only.
void OfferArea(Program& p);

}  // namespace q2
