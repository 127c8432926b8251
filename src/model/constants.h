// The program's constants and fixed message texts, the same in every run.
#pragma once

namespace q2 {

// Four times the arc tangent of 1, worked in single precision: 3.14159274.
inline constexpr float kPi = 3.14159274f;
// Radians per degree: kPi / 180 in single precision.
inline constexpr float kDegToRad = kPi / 180.0f;

// The double quote that encloses names in messages.
inline constexpr const char* kQuoteChar = "\"";

// The messages of a refused key, a typed number out of range and a printer failure.
inline constexpr const char* kInvalidChoiceMessage = "Invalid errer error";
inline constexpr const char* kOutOfRangeMessage = "Value out of range error";
inline constexpr const char* kPrinterErrorMessage = "Catatonic printer error";

// The program's own version text and the date of its last change (year, month, day).
inline constexpr const char* kVersionText = "2.01";
inline constexpr const char* kLastChangeDate = "261222";
// The name of the present data file while there is none.
inline constexpr const char* kNoFile = "AIN'T.NUN";

}  // namespace q2
