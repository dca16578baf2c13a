/*
 * Converts between calendar dates, serial numbers and their parts, with the day arithmetic left to
 * <chrono>. DayNumber and SerialNumber lead from a date and a time to a serial number, and
 * ToDateTime leads back. DayNumber and ToDateTime both measure from kDayZero and return nullopt
 * for a year outside the calendar.
 */
#include "platform/calendar.h"

#include <chrono>
#include <cmath>

namespace morvane::internal {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(1899) / chrono::December / 30;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

int DaysBetween(chrono::sys_days from, chrono::sys_days to) {
  return static_cast<int>((to - from).count());
}

bool IsInCalendar(int year) { return kFirstYear <= year && year <= kLastYear; }

}  // namespace

std::optional<int> DayNumber(int year, int month, int day) {
  // The types of <chrono> would wrap larger numbers around.
  if (!IsInCalendar(year) || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const chrono::year_month_day date = chrono::year(year) / month / day;
  // Refuses days that the month lacks, such as 29 February 1900.
  if (!date.ok()) return std::nullopt;
  return DaysBetween(kDayZero, date);
}

// The fraction points away from zero, so day -1 at 6:00 is -1 - 0.25 = -1.25, not -0.75.
double SerialNumber(int day_number, double seconds_of_day) {
  const double fraction = seconds_of_day / kSecondsPerDay;
  return day_number < 0 ? day_number - fraction : day_number + fraction;
}

std::optional<DateTime> ToDateTime(double serial) {
  constexpr double kBeyondCalendar = 3e6;
  // The bound keeps the conversion to int in range; the exact limits are checked by year below.
  if (!std::isfinite(serial) || std::abs(serial) > kBeyondCalendar) return std::nullopt;
  int day_number = static_cast<int>(serial);
  int seconds = static_cast<int>(std::lround(std::abs(serial - day_number) * kSecondsPerDay));
  // Rounding can reach a full day: 1.999999 gives 86400 seconds, which become day 2 at midnight.
  // The year is checked after this carry, which can lead past 9999.
  day_number += seconds / kSecondsPerDay;
  seconds %= kSecondsPerDay;

  const chrono::sys_days day = kDayZero + chrono::days(day_number);
  const chrono::year_month_day date(day);
  if (!IsInCalendar(static_cast<int>(date.year()))) return std::nullopt;
  return DateTime{.day_number = day_number,
                  .year = static_cast<int>(date.year()),
                  .month = static_cast<int>(static_cast<unsigned>(date.month())),
                  .day = static_cast<int>(static_cast<unsigned>(date.day())),
                  .weekday = static_cast<int>(chrono::weekday(day).c_encoding()),
                  .day_of_year = DaysBetween(date.year() / chrono::January / 1, day) + 1,
                  .hour = seconds / kSecondsPerHour,
                  .minute = seconds % kSecondsPerHour / kSecondsPerMinute,
                  .second = seconds % kSecondsPerMinute};
}

}  // namespace morvane::internal
