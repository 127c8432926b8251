// The parameter set: the thirteen settings stored in "paramtrs.plt" and the settings of the
// parameter dialogue that live only for one run.
#pragma once
#include <cstdint>
#include <string>

namespace q2 {

struct ParameterSet {
  // Stored, in the order of the file.
  std::int16_t DirectionInUnit = 0;    // direction-unit row for typed directions
  std::int16_t DirectionOutUnit = 0;   // direction-unit row for reports
  float Declination = 0;               // degrees, positive west, negative east
  std::int16_t DistanceInUnit = 0;     // distance-unit row for typed distances
  std::int16_t DistanceOutUnit = 0;    // distance-unit row for reports
  std::string FileExtension = ".QRB";  // offered for data files, point included
  float ScreenAspect = 0;              // pixel width over height on the screen; 0 = unknown
  std::string ScreenAspectNote;        // where ScreenAspect came from
  std::int32_t ColorAttribute = 0;     // palette attribute 1 in modes 9 and 11
  std::int16_t PrinterIndex = 0;       // row of the printer table
  std::string PrinterPort;             // "LPT1:", "LPT2:", "COM1:" or "COM2:"
  float PrinterAspect = 0;             // pixel width over height on paper
  std::string PrinterAspectNote;       // where PrinterAspect came from

  // Not stored: each run starts with these values.
  std::int16_t AngleDmsOutput = 0;          // -1: degree-based directions as deg/min/sec
  std::int16_t DistanceFractionOutput = 0;  // -1: distances as whole units "/" sub-units
  float UserOutUnitLength = 0;              // feet per user-defined unit, for reports
  float InSubUnit = 0;                      // sub-unit fraction of DistanceInUnit
  float OutSubUnit = 0;                     // sub-unit fraction of DistanceOutUnit
};

// The notes of PrinterAspect: taken from the printer table, or calibrated on paper.
inline constexpr const char* kPrinterAspectCalculated = "Printer aspect calculated.";
inline constexpr const char* kPrinterAspectCalibrated = "Printer aspect calibrated.";

// The screen modes (9 and 11) in which ColorAttribute is shown and asked for.
constexpr bool ModeHasColorAttribute(int graphicsMode) {
  return graphicsMode == 9 || graphicsMode == 11;
}

}  // namespace q2
