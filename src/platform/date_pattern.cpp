/*
 * Writes a moment as text by walking the tokens of one pattern section and joining what each
 * yields. FormatDate builds a DateWriter, whose Write turns one token into a field, a half-day
 * mark, a separator or the token's own text. Composite fields such as ddddd, ttttt and c choose
 * another pattern and go through FormatDate again, which ends because those patterns lead down to
 * plain fields. A token can depend on others: m looks at the fields beside it, and h at any
 * half-day mark in the section.
 */
#include "platform/date_pattern.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace morvane::internal {
namespace {

// A number longer than `width` is kept whole; the min keeps the unsigned difference from wrapping
// around.
std::string Padded(int number, std::size_t width) {
  const std::string digits = std::to_string(number);
  return std::string(width - std::min(width, digits.size()), '0') + digits;
}

bool IsHalfDayMark(const PatternToken& token) {
  return token.symbol() == 'a' && token.text.find_first_of("pP") != std::string_view::npos;
}

// A run of t counts only at length five; at other lengths it is written as it stands.
bool IsField(const PatternToken& token) {
  constexpr std::string_view kLongTime = "ttttt";
  if (token.symbol() == 't') return token.text.size() == kLongTime.size();
  return std::string_view("cdwmqyhns").find(token.symbol()) != std::string_view::npos;
}

// The symbol of the first field in the range, or NUL.
template <typename Iterator>
char FirstField(Iterator begin, Iterator end) {
  const Iterator field = std::find_if(begin, end, IsField);
  return field != end ? field->symbol() : '\0';
}

std::string_view ShortDatePattern(const UserLocale& locale) {
  if (locale.date_order == DateOrder::kMonthDayYear) return "m/d/yyyy";
  return locale.date_order == DateOrder::kDayMonthYear ? "dd/mm/yyyy" : "yyyy/mm/dd";
}

std::string_view LongDatePattern(const UserLocale& locale) {
  if (locale.date_order == DateOrder::kMonthDayYear) return "dddd, mmmm d, yyyy";
  if (locale.date_order == DateOrder::kYearMonthDay) return "dddd, yyyy mmmm d";
  return locale.date_separator == "." ? "dddd, d. mmmm yyyy" : "dddd, d mmmm yyyy";
}

std::string_view GeneralPattern(const DateTime& moment) {
  // Day 0 is tested first, so serial 0 is written as the time of midnight, not as a date.
  if (moment.day_number == 0) return "ttttt";
  return moment.hour + moment.minute + moment.second == 0 ? "ddddd" : "ddddd ttttt";
}

// Works from the day of the year of the next Sunday, when a new week starts. If 1 January is a
// Saturday, it gives (2 + 5) / 7 = 1, and Sunday the 2nd gives (9 + 5) / 7 = 2.
int WeekOfYear(const DateTime& moment) {
  const int next_sunday = moment.day_of_year + 7 - moment.weekday;
  return (next_sunday + 5) / 7;
}

// Holds the moment, the section and the locale by reference, so they must outlive it.
class DateWriter {
 public:
  DateWriter(const DateTime& moment, const PatternSection& section, const UserLocale& locale)
      : moment_(moment),
        section_(section),
        locale_(locale),
        twelve_hours_(std::ranges::any_of(section, IsHalfDayMark)) {}

  std::string Write(std::size_t position) const {
    const PatternToken& token = section_[position];
    if (IsField(token)) return Field(position);
    if (IsHalfDayMark(token)) return HalfDay(token.text);
    if (token.symbol() == '/') return OrBlank(locale_.date_separator);
    if (token.symbol() == ':') return OrBlank(locale_.time_separator);
    return std::string(token.text);
  }

 private:
  // With nothing between them the digits would run together: 1/2/2024 would read 122024.
  static std::string OrBlank(const std::string& separator) {
    return separator.empty() ? " " : separator;
  }

  std::string Field(std::size_t position) const {
    const std::size_t length = section_[position].text.size();
    const std::size_t width = std::min<std::size_t>(length, 2);
    switch (section_[position].symbol()) {
      case 'd':
        return Day(length);
      case 'w':
        return std::to_string(length == 1 ? moment_.weekday + 1 : WeekOfYear(moment_));
      case 'm':
        if (length == 3) return locale_.short_months[moment_.month - 1];
        if (length > 3) return locale_.months[moment_.month - 1];
        return Padded(MeansMinutes(position) ? moment_.minute : moment_.month, width);
      case 'q':
        return std::to_string((moment_.month + 2) / 3);
      case 'y':
        if (length == 1) return std::to_string(moment_.day_of_year);
        return length == 2 ? Padded(moment_.year % 100, 2) : Padded(moment_.year, 4);
      case 'h':
        // Hour 0 becomes 12, and hour 13 becomes (13 + 11) % 12 + 1 = 1.
        return Padded(twelve_hours_ ? (moment_.hour + 11) % 12 + 1 : moment_.hour, width);
      case 'n':
        return Padded(moment_.minute, width);
      case 's':
        return Padded(moment_.second, width);
      case 't':
        // The nested pattern brings its own mark, so the locale decides on the clock here, not the
        // outer section.
        return FormatDate(moment_, locale_.twelve_hour_clock ? "h:nn:ss AMPM" : "hh:nn:ss",
                          locale_);
      default:
        return FormatDate(moment_, GeneralPattern(moment_), locale_);
    }
  }

  std::string Day(std::size_t length) const {
    if (length <= 2) return Padded(moment_.day, length);
    if (length == 3) return locale_.short_weekdays[moment_.weekday];
    if (length == 4) return locale_.weekdays[moment_.weekday];
    return FormatDate(moment_, length == 5 ? ShortDatePattern(locale_) : LongDatePattern(locale_),
                      locale_);
  }

  // Looks at the nearest field on each side, past separators and marks. In d/m h:m the first m has
  // d before it and h after it, so it is the month; the second follows h and is minutes.
  bool MeansMinutes(std::size_t position) const {
    const auto before = std::span(section_).first(position);
    const auto after = std::span(section_).subspan(position + 1);
    return FirstField(before.rbegin(), before.rend()) == 'h' ||
           FirstField(after.begin(), after.end()) == 's';
  }

  // The text around the slash is copied, so a/p keeps its case. Noon already counts as afternoon.
  std::string HalfDay(std::string_view mark) const {
    const bool morning = moment_.hour < 12;
    const std::size_t slash = mark.find('/');
    if (slash == std::string_view::npos) return morning ? locale_.am : locale_.pm;
    return std::string(morning ? mark.substr(0, slash) : mark.substr(slash + 1));
  }

  const DateTime& moment_;
  const PatternSection& section_;
  const UserLocale& locale_;
  bool twelve_hours_;
};

}  // namespace

bool HasDateSymbol(const PatternSection& section) {
  return std::ranges::any_of(section, IsField) || std::ranges::any_of(section, IsHalfDayMark);
}

std::string FormatDate(const DateTime& moment, const PatternSection& section,
                       const UserLocale& locale) {
  const DateWriter writer(moment, section, locale);
  std::string text;
  for (std::size_t i = 0; i < section.size(); ++i) text += writer.Write(i);
  return text;
}

std::string FormatDate(const DateTime& moment, std::string_view pattern, const UserLocale& locale) {
  return FormatDate(moment, SplitPattern(pattern).front(), locale);
}

}  // namespace morvane::internal
