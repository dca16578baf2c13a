#pragma once

#include <optional>

// Serial numbers of dates. The whole part counts days from 30 December 1899 and the fraction is the
// time of day, also before that day: -1.25 is 29 December 1899 at 6:00. The calendar is the
// Gregorian one, from the year 100 to 9999.
namespace morvane::internal {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

// The serial number of a day, if the calendar has that day.
std::optional<int> DayNumber(int year, int month, int day);

double SerialNumber(int day_number, double seconds_of_day);

struct DateTime {
  int day_number;
  int year;
  int month;
  int day;
  int weekday;      // Sunday is 0
  int day_of_year;  // from 1
  int hour;
  int minute;
  int second;
};

// The moment to the nearest second, if it lies in the calendar.
std::optional<DateTime> ToDateTime(double serial);

}  // namespace morvane::internal
