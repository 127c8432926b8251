// Reading the distances of deed calls: numbers with their units of length, compound lengths
// ("12 chains 50 links", "200 feet 6 inches") and fractions ("200 1/2 feet").
#pragma once
#include <cstddef>
#include <optional>

#include "deed/description_text.h"
#include "tract/notation.h"
#include "tract/tract.h"

namespace q2::deed {

// What the description's header says about lengths.
struct LengthSettings {
  const tract::LengthUnit* bare = nullptr;    // unit of a number written without one ("Units:"),
                                              // or nullptr: such a number is refused
  const tract::LengthUnit* vara = nullptr;    // the vara of a plain "varas" (Texas, New
                                              // Mexico or California, from the Location:
                                              // line), or nullptr: a plain vara is refused
  const tract::LengthUnit* arpent = nullptr;  // the arpent of a plain "arpents" (Louisiana's
                                              // or Missouri's, from the Location: line), or
                                              // nullptr: the French arpent (191.835 ft)
};

// A length as written, with how it was written for the echo.
struct LengthRead {
  double feet = 0;
  const tract::LengthUnit* unit = nullptr;  // the unit of its first number
  bool compound = false;          // a second, smaller unit followed ("12 ch 50 lk", "10 ft 6 in")
  int decimals = 0;               // decimals written in its numbers (the last one for a compound)
  bool bare = false;              // written without a unit, in the bare unit of the settings
  std::size_t begin = 0;          // its first token
  std::size_t end = 0;            // the token after it
  const char* assumed = nullptr;  // what was taken for granted in its number (NumberRead)
  double unitFeet = 0;            // the feet of one of the unit of its first number (0.66 for
                                  // links, which `unit` echoes in chains)
};

// Reads the length that begins at token `pos`: a number (see number_reading.h: digits,
// fractions, or words: "one hundred and six poles") and its unit. Units, singular, plural or
// abbreviated, with or without a period: feet ft ' ′, inches in ", metres meters m, chains
// ch chs, links lk lks li, rods poles perches rd po pol per, yards yd, ropes, miles mi,
// varas vrs (Texas, New Mexico, California varas), arpents arp. "and a half" after the unit
// adds half of it ("six poles and a half"). A compound joins the units that go together
// (chains or rods and links or feet, feet and inches, yards and feet or inches, miles and
// chains, rods, yards or feet), each smaller than the one before, with or without a separator (",",
// "&", "+", "and", the period of an abbreviation, a transcriber's "["): "8 chains, 50 links", "8
// ch. 50 lks.", "5 poles
// + 6 links", "12 feet, 6 inches", "8chains 50links"; it is always read whole. Lengths are at most
// 10^8 ft.
//   `required` false: returns nullopt when no length begins there (no number, or a number
//   without a unit and no bare unit set), and refuses only a length that is wrongly written.
//   `required` true: a number without a unit, or no number, is refused as well.
// A refusal (line, column, what was expected) is left in `refused` with nullopt.
std::optional<LengthRead> ReadLength(const Tokens& t, std::size_t pos,
                                     const LengthSettings& settings, bool required,
                                     std::optional<Refusal>& refused);

// The notation of a length read, as a call keeps it.
tract::LengthNotation WrittenLength(const LengthRead& length);

// A length of inches alone, "1/2 inch", "12 in.", "30\"": the size of a pipe, a rod or a tree,
// never a line's distance.
bool InchesAlone(const Tokens& t, const LengthRead& length);

// The size of a mark: inches alone, or a length its next word makes one ("a spruce post 5 ft.
// long", "a mound 3 ft. high"), never a line's distance.
bool SizeOfAMark(const Tokens& t, const LengthRead& length);

// The unit of a name written in a description or on a command line ("feet", "ch", "Texas
// varas", a key or a name of LengthUnits()): nullptr when it names none (a plain "varas"
// gives `settings.vara`, a plain "arpents" `settings.arpent` or the French arpent).
const tract::LengthUnit* LengthUnitWritten(std::string_view name, const LengthSettings& settings);

}  // namespace q2::deed
