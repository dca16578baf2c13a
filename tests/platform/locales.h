/*
 * Provides the locales the text tests share: English is UserLocale as constructed, and German
 * changes separators, date order and one month name.
 */
#pragma once

#include "platform/user_locale.h"

namespace morvane::internal {

inline UserLocale English() { return {}; }

inline UserLocale German() {
  UserLocale locale;
  locale.decimal_separator = ',';
  locale.thousands_separator = '.';
  locale.date_separator = '.';
  locale.date_order = DateOrder::kDayMonthYear;
  // Months count from 0, so this is the third.
  locale.months[2] = "März";
  return locale;
}

}  // namespace morvane::internal
