/*
 * Reads a date, a time or both from text into a serial number, trying one reading after another.
 * ParseDate tries a numeric date, then a time alone, then a date with a named month, in local and
 * then English names. The Read functions consume their view from the front, and WithTime reads
 * what is left after a date as its time. Since a failed reading may have consumed part of its
 * view, the next one starts again from the whole text. FormatGeneralDate goes the other way,
 * through the pattern c.
 */
#include "platform/date_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "platform/calendar.h"
#include "platform/display_pattern.h"
#include "platform/text.h"

namespace morvane::internal {
namespace {

// Each Read function takes what it recognises from the front of `text`. After a failure, `text` is
// of no further use.

struct Number {
  int value = 0;
  // Helps to tell a year from a day, which the value alone cannot: 05 may be a year, 5 may not.
  std::size_t digits = 0;
};

std::optional<Number> ReadNumber(std::string_view& text, std::size_t most_digits) {
  Number number;
  number.digits = std::ranges::find_if_not(text, IsDigit) - text.begin();
  if (number.digits == 0 || number.digits > most_digits) return std::nullopt;
  // Callers allow at most 9 digits, so the value fits an int and the result needs no check.
  std::from_chars(text.data(), text.data() + number.digits, number.value);
  text.remove_prefix(number.digits);
  return number;
}

// Takes the longest name that matches, if any does, and returns its index in its list.
std::optional<int> SkipName(std::string_view& text,
                            std::initializer_list<std::span<const std::string>> lists) {
  std::optional<int> index;
  std::size_t length = 0;
  for (const std::span<const std::string> names : lists) {
    for (const std::string& name : names) {
      // The longer name has to win: if "Mar" were taken from "March", "ch" would be left over. An
      // empty name never matches, as its size is not above 0.
      if (name.size() > length && EqualsIgnoringCase(text.substr(0, name.size()), name)) {
        index = static_cast<int>(&name - names.data());
        length = name.size();
      }
    }
  }
  text.remove_prefix(length);
  return index;
}

void SkipAnyOf(std::string_view& text, std::string_view characters) {
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

// A year of three or four digits is taken as written, so 0095 is the year 95, which DayNumber
// refuses.
std::optional<int> DayOf(Number year, Number month, Number day) {
  constexpr int kFirstYearOfLastCentury = 30;
  if (year.digits < 2 || month.digits > 2 || day.digits > 2) return std::nullopt;
  if (year.digits == 2) year.value += year.value < kFirstYearOfLastCentury ? 2000 : 1900;
  return DayNumber(year.value, month.value, day.value);
}

std::optional<int> ReadNumericDate(std::string_view& text, const UserLocale& locale) {
  const auto first = ReadNumber(text, 4);
  const std::string_view separator = FirstCharacter(text);
  if (!first || (separator != locale.date_separator && separator != "/" && separator != "-")) {
    return std::nullopt;
  }
  const auto read_next = [&] {
    // The second separator has to equal the first, so 1/2-2024 is not a date.
    return SkipPrefix(text, separator) ? ReadNumber(text, 4) : std::nullopt;
  };
  const auto second = read_next();
  const auto third = read_next();
  if (!second || !third) return std::nullopt;

  // In a year-first locale 24/5/6 is 6 May 2024, but 5/6/2024 ends in its year and is read as
  // month, day, year.
  if (first->digits > 2 || (locale.date_order == DateOrder::kYearMonthDay && third->digits <= 2)) {
    return DayOf(*first, *second, *third);
  }
  return locale.date_order == DateOrder::kDayMonthYear ? DayOf(*third, *second, *first)
                                                       : DayOf(*third, *first, *second);
}

// The month's name stands before the two numbers or between them.
std::optional<int> ReadNamedDate(std::string_view& text, const UserLocale& names) {
  constexpr std::string_view kPunctuation = " ,./-";
  std::optional<Number> first = ReadNumber(text, 4);
  if (first) SkipAnyOf(text, kPunctuation);
  const std::optional<int> index = SkipName(text, {names.months, names.short_months});
  if (!index) return std::nullopt;
  const Number month = {*index + 1, 2};

  const auto read_next = [&] {
    SkipAnyOf(text, kPunctuation);
    return ReadNumber(text, 4);
  };
  const bool month_first = !first;
  if (month_first) first = read_next();
  if (!first) return std::nullopt;
  // May 2024 means the first of that month, while May 24 still needs a second number for its year.
  if (month_first && first->digits == 4) return DayOf(*first, month, {1, 1});
  const std::optional<Number> second = read_next();
  if (!second) return std::nullopt;
  // 2024 May 5 starts with its year; 5 May 2024 and May 5, 2024 end with it.
  return first->digits > 2 ? DayOf(*first, month, *second) : DayOf(*second, month, *first);
}

// Returns the seconds since midnight of a time that is all of `text`.
std::optional<double> ParseTime(std::string_view text, const UserLocale& locale) {
  std::array<int, 3> fields{};
  std::size_t count = 0;
  const bool has_colons = text.find(':') != std::string_view::npos;
  const std::string_view separator = has_colons ? ":" : std::string_view(locale.time_separator);
  do {
    const std::optional<Number> field = ReadNumber(text, 2);
    if (!field) return std::nullopt;
    fields[count++] = field->value;
  } while (count < fields.size() && SkipPrefix(text, separator));
  auto [hour, minute, second] = fields;

  double fraction = 0;
  if (count == 3 && (SkipPrefix(text, ".") || SkipPrefix(text, locale.decimal_separator))) {
    const std::optional<Number> digits = ReadNumber(text, 9);
    if (!digits) return std::nullopt;
    fraction = digits->value;
    // One division for each digit keeps leading zeros: .05 is 5 with two digits, so 0.05.
    for (std::size_t i = 0; i < digits->digits; ++i) fraction /= 10;
  }

  text = TrimBlanks(text);
  const std::optional<int> half_day =
      text.empty() ? std::nullopt
                   : SkipName(text, {std::array{locale.am, locale.pm},
                                     std::array<std::string, 2>{"AM", "PM"}});
  // Where the time separator is a point, 1.50 is more likely a foreign number.
  const bool is_time = half_day ? hour <= 12 : count >= (has_colons ? 2 : 3);
  if (!is_time || !text.empty() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // The index is 0 for AM and 1 for PM in both lists. So 12 AM becomes 0, 12 PM stays 12 and 1 PM
  // becomes 13.
  if (half_day) hour = hour % 12 + 12 * *half_day;
  return hour * kSecondsPerHour + minute * kSecondsPerMinute + second + fraction;
}

// Adds the time that may follow a date.
std::optional<double> WithTime(int day, std::string_view rest, const UserLocale& locale) {
  if (rest.empty()) return day;
  if (!SkipPrefix(rest, " ") && !SkipPrefix(rest, ", ") && !SkipPrefix(rest, "T")) {
    return std::nullopt;
  }
  const std::optional<double> seconds = ParseTime(TrimBlanks(rest), locale);
  if (!seconds) return std::nullopt;
  return SerialNumber(day, *seconds);
}

}  // namespace

std::optional<double> ParseDate(std::string_view text, const UserLocale& locale) {
  text = TrimBlanks(text);
  if (std::ranges::none_of(text, IsDigit)) return std::nullopt;

  std::string_view rest = text;
  // A recognised date settles the matter, even if the rest is no time. It goes before the time
  // alone: in a day-first locale where both separators are points, 13.05.09 is 13 May 2009, not a
  // time.
  if (const auto day = ReadNumericDate(rest, locale)) return WithTime(*day, rest, locale);
  // A time alone lies on day 0, so 6:00 gives 0.25.
  if (const auto seconds = ParseTime(text, locale)) return SerialNumber(0, *seconds);

  const UserLocale english;
  for (const UserLocale* names : {&locale, &english}) {
    // A weekday needs its comma: in Spanish "mar" is both Tuesday and March.
    rest = text;
    if (!SkipName(rest, {names->weekdays, names->short_weekdays}) || !SkipPrefix(rest, ", ")) {
      rest = text;
    }
    // The month may be English, but the time is still read with the user's locale.
    if (const auto day = ReadNamedDate(rest, *names)) return WithTime(*day, rest, locale);
  }
  return std::nullopt;
}

std::string FormatGeneralDate(double serial, const UserLocale& locale) {
  return FormatWithPattern(serial, "c", locale);
}

}  // namespace morvane::internal
