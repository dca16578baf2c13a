#pragma once

#include <array>
#include <string>

namespace morvane::internal {

enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };

// How the user writes numbers and dates. The defaults are English notation. A separator is one
// character in UTF-8, or empty where the user's is a blank.
struct UserLocale {
  std::string decimal_separator = ".";
  std::string list_separator = ",";
  std::string thousands_separator = ",";
  std::string date_separator = "/";
  std::string time_separator = ":";

  DateOrder date_order = DateOrder::kMonthDayYear;
  bool twelve_hour_clock = false;
  std::string am = "AM";
  std::string pm = "PM";

  std::array<std::string, 12> months = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  std::array<std::string, 12> short_months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 7> weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
  std::array<std::string, 7> short_weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

  std::string currency_symbol = "$";
  bool currency_symbol_first = true;

  bool operator==(const UserLocale&) const = default;
};

// The user's locale as the system has it now. What the system cannot give stays English, and of a
// longer separator the first character counts.
UserLocale ReadLocaleSeparators();

// The user's locale, read when this thread first asks and fixed from then on.
const UserLocale& CurrentLocale();

}  // namespace morvane::internal
