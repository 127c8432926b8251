// Reading the directions of deed calls: angles in every notation deeds and field books use,
// quadrant bearings, the cardinal directions and azimuths.
#pragma once
#include <cstddef>
#include <optional>

#include "deed/description_text.h"
#include "tract/notation.h"

namespace q2::deed {

// An angle as written, with how it was written for the echo.
struct AngleRead {
  double degrees = 0;
  bool marked = false;  // written with marks or words (° ' " deg min), hyphens, a fraction, or
                        // more than one number; false for one plain number ("45", "45.5")
  bool dms = true;      // echoed in degrees, minutes and seconds; false: in decimal degrees
  int decimals = 0;     // decimals of the seconds (dms) or of the degrees
  std::size_t end = 0;  // index of the token after the angle
  // What the reading took for granted where the angle's marks are damaged, for a warning
  // ("a seconds mark read as minutes"); nullptr when it is written as it is read.
  const char* assumed = nullptr;
};

// Reads the angle that begins at token `pos`, a number:
//   45°30'15"   45º 30′ 15″   45 deg 30 min 15 sec   45 degrees 30 minutes   45d30m15s
//   45-30-15    45°30.5'      45.5°     45.5     45 1/2     45½
// Minutes and seconds follow whole units and are below 60. Returns nullopt when token `pos`
// is no number, and nullopt with `refused` set (line, column, what was expected) when it
// begins an angle that is wrongly written.
std::optional<AngleRead> ReadAngle(const Tokens& t, std::size_t pos,
                                   std::optional<Refusal>& refused);

// What the description's header says about directions.
struct DirectionSettings {
  bool azimuths = false;   // a plain angle is an azimuth ("Bearings: azimuths")
  bool fromSouth = false;  // azimuths are reckoned clockwise from south ("Bearings: azimuths
                           // from south", as Hawaiian and older astronomical records write
                           // them): the azimuth read is the written one plus 180°
};

// Azimuths the words of a description say its calls are given in, where no header does:
// "running by azimuths measured clockwise from true South:", "thence by true azimuths and
// distances;", "running by true azimuths:".
struct AzimuthsSaid {
  DirectionSettings settings;  // azimuths, from south where the words say so or say none
  std::size_t at = 0;          // the token "by" that says it
  std::size_t end = 0;         // the token after "azimuths"
  bool meridianSaid = false;   // the words name north or south; false: from south assumed
};

// Finds the first such phrase in the tokens; nullopt for none.
std::optional<AzimuthsSaid> FindAzimuthsSaid(const Tokens& t);

// A direction as written.
struct BearingRead {
  double azimuth = 0;             // degrees clockwise from north, 0 <= azimuth < 360
  tract::AngleNotation notation;  // the notation it was written in, to echo it in
  std::size_t begin = 0;          // its first token
  std::size_t end = 0;            // the token after it
  bool tentative = false;         // a direction word alone ("North") or a plain number taken as an
                                  // azimuth: a direction only when a distance follows it
  const char* assumed = nullptr;  // what the reading took for granted (AngleRead::assumed)
};

// Reads the direction that begins at token `pos`:
//   N 45°30'15" E   N45-30-15E   N 45 30 15 E   N45.5E   N 45 1/2 E   N. 45° E.
//   North 45 degrees 30 minutes East   due north   due West
//   North (tentative)    E (tentative)
// and, when `settings.azimuths` is true (the description's header says its directions are
// azimuths), an azimuth from 0 to 360 ("azimuth 135°30'", "135-30-00", "135.5"; 360 is the
// meridian), from north, or from south when `settings.fromSouth`, with the quadrant forms as
// well. The angle of a quadrant bearing is at most 90°. Returns nullopt
// when no direction begins there, and nullopt with `refused` set when one begins but is
// wrongly written ("N 45°30'" with no E or W, "S 95° E").
std::optional<BearingRead> ReadBearing(const Tokens& t, std::size_t pos,
                                       const DirectionSettings& settings,
                                       std::optional<Refusal>& refused);

// What a transcriber writes for what could not be read, at token i: "[illegible]", "??",
// "___", "[ ]", "…".
bool IsIllegibleMark(const Tokens& t, std::size_t i);

}  // namespace q2::deed
