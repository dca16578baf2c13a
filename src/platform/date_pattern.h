#pragma once

#include <string>
#include <string_view>

#include "platform/calendar.h"
#include "platform/pattern_tokens.h"
#include "platform/user_locale.h"

// The date and time symbols of a display pattern, in any case:
//
//   d dd ddd dddd   the day: 7, 07, Sat, Saturday       ddddd dddddd   the short and the long date
//   m mm mmm mmmm   the month: 1, 01, Jan, January      ttttt          the long time
//   y yy yyyy       the day of the year; 95, 1995       c              as FormatGeneralDate
//   w ww            the weekday and the week, from Sunday and from 1 January
//   q               the quarter
//   h hh n nn s ss  hours, minutes, seconds; m and mm are minutes after hours or before seconds
//   AM/PM A/P AMPM  the 12-hour clock, marked as written or, with AMPM, as in the locale
//   / :             the locale's date and time separators
namespace morvane::internal {

bool HasDateSymbol(const PatternSection& section);

std::string FormatDate(const DateTime& moment, const PatternSection& section,
                       const UserLocale& locale);

// The same for a pattern of one section.
std::string FormatDate(const DateTime& moment, std::string_view pattern, const UserLocale& locale);

}  // namespace morvane::internal
