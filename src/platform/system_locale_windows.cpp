#include <windows.h>

#include <iterator>

#include "platform/system.h"
#include "platform/wide_text.h"

namespace morvane::internal {
namespace {

// The item with the user's own changes, or "" when there is none.
std::string Item(LCTYPE item) {
  wchar_t text[128];
  const int length = GetLocaleInfoW(GetUserDefaultLCID(), item, text, std::size(text));
  return length > 0 ? ToUtf8(text) : "";
}

// Leaves `setting` as it is when there is no such item.
void Read(LCTYPE item, std::string& setting) {
  if (const std::string text = Item(item); !text.empty()) setting = text;
}

}  // namespace

UserLocale ReadSystemLocale() {
  UserLocale locale;
  Read(LOCALE_SDECIMAL, locale.decimal_separator);
  Read(LOCALE_SLIST, locale.list_separator);
  // A user may have none, and the English one could then be taken for the decimal separator.
  locale.thousands_separator = Item(LOCALE_STHOUSAND);
  Read(LOCALE_SDATE, locale.date_separator);
  Read(LOCALE_STIME, locale.time_separator);

  const std::string order = Item(LOCALE_IDATE);
  if (order == "1") locale.date_order = DateOrder::kDayMonthYear;
  if (order == "2") locale.date_order = DateOrder::kYearMonthDay;
  locale.twelve_hour_clock = Item(LOCALE_ITIME) == "0";
  Read(LOCALE_S1159, locale.am);
  Read(LOCALE_S2359, locale.pm);

  for (LCTYPE month = 0; month < locale.months.size(); ++month) {
    Read(LOCALE_SMONTHNAME1 + month, locale.months[month]);
    Read(LOCALE_SABBREVMONTHNAME1 + month, locale.short_months[month]);
  }
  // The system counts from Monday.
  for (LCTYPE day = 0; day < locale.weekdays.size(); ++day) {
    const std::size_t from_sunday = (day + 1) % locale.weekdays.size();
    Read(LOCALE_SDAYNAME1 + day, locale.weekdays[from_sunday]);
    Read(LOCALE_SABBREVDAYNAME1 + day, locale.short_weekdays[from_sunday]);
  }

  Read(LOCALE_SCURRENCY, locale.currency_symbol);
  const std::string currency_layout = Item(LOCALE_ICURRENCY);
  locale.currency_symbol_first = currency_layout != "1" && currency_layout != "3";
  return locale;
}

}  // namespace morvane::internal
