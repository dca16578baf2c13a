#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/user_locale.h"

// Dates from and to text. A date is a serial number, as calendar.h defines it.
namespace morvane::internal {

// The date, the time of day, or the date and time that `text` spells in `locale`.
//
// A date is three numbers in the locale's order, or with a year of four digits first, parted by the
// date separator, "/" or "-". Its month may also be a name, local or English, and then the day may
// be left out. It always has a year, so that 1/2 or a German 1.5 is not taken for a date; 00 to 29
// mean 2000 to 2029, and 30 to 99 mean 1930 to 1999. A time is 13:05, 13:05:09.25 or 1:05 PM.
std::optional<double> ParseDate(std::string_view text, const UserLocale& locale);

// The date unless it is day 0, and the time unless it is midnight of another day. A number outside
// the calendar is written as a number.
std::string FormatGeneralDate(double serial, const UserLocale& locale);

}  // namespace morvane::internal
