// The resolution a PNG file carries, so that other programs show and print it at its size.
#pragma once
#include <string>

namespace q2 {

// Puts a pHYs chunk of `dotsPerInch` (stored as whole pixels per metre, the same across and
// down) right after the IHDR chunk of the PNG `png`, or replaces the pHYs chunk it has. False,
// with `png` unchanged, when `png` does not begin with a PNG signature and an IHDR chunk or
// `dotsPerInch` is not above 0.
bool SetPngResolution(std::string& png, double dotsPerInch);

}  // namespace q2
