// Dates as users and deeds write them, and the decimal year a model is evaluated at.
#pragma once
#include <string>
#include <string_view>

namespace q2::geomag {

// A date of the Gregorian calendar to a year, a month or a day. An Old Style (Julian) date of
// an early colonial deed is read as it is written: its 10 or 11 days' difference moves a
// declination by far less than a minute of arc.
struct CalendarDate {
  int year = 0;   // 1 to 9999
  int month = 0;  // 1 to 12; 0 when only the year is known
  int day = 0;    // 1 to the month's length; 0 when only the year or the month is known
};

// Reads "1852", "1852-03-03" (and "1852-03"), "12/23/1795" (month first, as American
// records write it; "23/12/1795" too, since 23 can only be the day, and "1795/12/23"), and
// the forms of deeds: "March 3, 1852", "Mar. 3rd 1852", "3 March 1852", "the 3rd day of
// March, 1852", "this third day of March in the year of our Lord 1852", "March 1852" (months
// by name, by their usual abbreviations or by the clerks' forms: "Jany", "Febry", "Apl",
// "Decr", "Jan'y", "7ber" for September, "8ber", "9ber", "10ber" or "Xber" for October to
// December; days by number, by number and ordinal ending, or by ordinal word; "A.D." and
// "in the year [of our Lord]" before the year). Case and blanks do not matter. A day past the
// month's end is refused, and so is a date with slashes that reads as two dates ("5/6/1795":
// May 6 or June 5). Returns false with a one-line reason in `error`.
bool ReadDate(std::string_view text, CalendarDate& date, std::string& error);

// The middle of the date: of its year, month or day, as a decimal year (1852.5 for 1852,
// 1852.0 + 61.5 / 366 for 1852-03-02).
double DecimalYear(const CalendarDate& date);

// "1852", "1852-03" or "1852-03-03".
std::string DateText(const CalendarDate& date);

}  // namespace q2::geomag
