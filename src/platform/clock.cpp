/*
 * Turns a time point into local calendar fields, packs them into a serial number and has that
 * formatted as short date and long time.
 */
#include "platform/clock.h"

#include "platform/calendar.h"
#include "platform/checked_arithmetic.h"
#include "platform/display_pattern.h"
#include "platform/system.h"

namespace morvane::internal {

std::string FormatLocalTime(std::chrono::system_clock::time_point time) {
  constexpr int kFirstYearOfTm = 1900;
  const CheckedArithmetic arithmetic;
  const std::tm local = ToLocalTime(std::chrono::system_clock::to_time_t(time));
  // tm_mon counts from 0, hence the + 1. Day 0 stands in for a date outside the calendar.
  const int day =
      DayNumber(kFirstYearOfTm + local.tm_year, local.tm_mon + 1, local.tm_mday).value_or(0);
  const int seconds =
      local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec;
  return FormatWithPattern(SerialNumber(day, seconds), "ddddd ttttt", CurrentLocale());
}

}  // namespace morvane::internal
