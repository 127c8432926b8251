#include "closure/area_offer.h"

#include <cmath>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/area.h"
#include "model/constants.h"

namespace q2 {

void OfferArea(Program& p) {
  Say(p, "I can calculate the area enclosed within this loop. Your wish is my command. Y");
  if (AnswerKey(p) == 'N') return;
  Say(p,
      "Are you sure that the data forms a complete loop, that each station references  the "
      "previous station, and that all stations are on the loop? N");
  bool sure = AnswerKey(p) == 'Y';
  const float doubled = DoubledArea(p.shots);
  if (std::isfinite(doubled)) {
    Say(p, "The area enclosed by this loop is ");
    SayLine(p, AreaText(p.units, p.params.DistanceOutUnit, doubled));
  } else {
    SayLine(p, kOutOfRangeMessage);  // coordinates too far apart for an area in a single
  }
  if (!sure) SayLine(p, "But I'm not sure either.");
  StrokeKey(p);
}

}  // namespace q2
