// Calls for the tests of the tools' layers, made without a description.
#pragma once
#include <string>
#include <utility>

#include "tract/tract.h"

namespace q2::tract::test {

// A straight call from `from` to `to`: its azimuth in degrees clockwise from north and its
// length in feet, with no texts as written.
inline Call Line(std::string from, std::string to, double azimuth, double distance) {
  Call call;
  call.from = std::move(from);
  call.to = std::move(to);
  call.azimuth = azimuth;
  call.distance = distance;
  return call;
}

}  // namespace q2::tract::test
