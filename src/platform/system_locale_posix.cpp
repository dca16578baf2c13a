#include <langinfo.h>
#include <locale.h>

#include <cwchar>
#include <string_view>

#include "platform/system.h"
#include "platform/text.h"

namespace morvane::internal {
namespace {

// One category of the locale that the environment names. Each is loaded on its own, so that a
// setting the machine lacks spoils no other, and the process's locale is never touched.
class LocaleCategory {
 public:
  explicit LocaleCategory(int mask) : locale_(newlocale(mask | LC_CTYPE_MASK, "", locale_t{})) {
    if (!locale_) locale_ = newlocale(mask, "", locale_t{});
  }
  ~LocaleCategory() {
    if (locale_) freelocale(locale_);
  }
  LocaleCategory(const LocaleCategory&) = delete;
  LocaleCategory& operator=(const LocaleCategory&) = delete;

  // The item in UTF-8, or "" when there is none.
  std::string Item(int item) const {
    if (!locale_) return "";
    std::string text = nl_langinfo_l(static_cast<nl_item>(item), locale_);
    const locale_t previous = uselocale(locale_);
    std::wstring wide(text.size(), L'\0');
    std::mbstate_t state{};
    const char* source = text.c_str();
    const std::size_t length = std::mbsrtowcs(wide.data(), &source, wide.size(), &state);
    uselocale(previous);
    // The item is in another encoding than LC_CTYPE says, most likely UTF-8.
    if (length > wide.size()) return text;

    std::string utf8;
    for (const wchar_t c : wide.substr(0, length)) AppendUtf8(static_cast<char32_t>(c), utf8);
    return utf8;
  }

  // Leaves `setting` as it is when there is no such item.
  void Read(int item, std::string& setting) const {
    if (const std::string text = Item(item); !text.empty()) setting = text;
  }

  template <std::size_t kCount>
  void Read(int first_item, std::array<std::string, kCount>& names) const {
    for (std::string& name : names) Read(first_item++, name);
  }

 private:
  locale_t locale_;
};

// A strftime format as the letters of its fields and the text that follows the first of them.
struct Layout {
  std::string fields;
  std::string separator;
};

Layout LayoutOf(std::string_view format) {
  Layout layout;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%') {
      i = format.find_first_not_of("-_0^#EO", i + 1);
      if (i == std::string_view::npos) break;
      layout.fields += format[i];
    } else if (layout.fields.size() == 1) {
      layout.separator += format[i];
    }
  }
  return layout;
}

// Some locales put words between the fields, or nothing.
void TakeSeparator(const Layout& layout, std::string_view allowed, std::string& separator) {
  if (layout.separator.find_first_of(allowed) == 0) separator = layout.separator;
}

void ReadNumbers(UserLocale& locale) {
  const LocaleCategory numeric(LC_NUMERIC_MASK);
  numeric.Read(RADIXCHAR, locale.decimal_separator);
  if (locale.decimal_separator == ",") {
    locale.list_separator = ';';
    locale.thousands_separator.clear();
  }
  numeric.Read(THOUSEP, locale.thousands_separator);

  // The symbol follows a sign that says where it stands.
  const std::string currency = LocaleCategory(LC_MONETARY_MASK).Item(CRNCYSTR);
  if (currency.size() > 1) {
    locale.currency_symbol = currency.substr(1);
    locale.currency_symbol_first = currency.front() == '-';
  }
}

void ReadDates(UserLocale& locale) {
  const LocaleCategory time(LC_TIME_MASK);
  time.Read(MON_1, locale.months);
  time.Read(ABMON_1, locale.short_months);
  time.Read(DAY_1, locale.weekdays);
  time.Read(ABDAY_1, locale.short_weekdays);
  time.Read(AM_STR, locale.am);
  time.Read(PM_STR, locale.pm);

  const std::string date_format = time.Item(D_FMT);
  const Layout date = LayoutOf(date_format == "%F" ? "%Y-%m-%d" : date_format);
  TakeSeparator(date, "/.-", locale.date_separator);
  const std::size_t day = date.fields.find_first_of("de");
  const std::size_t month = date.fields.find_first_of("mbB");
  if (day < month) {
    locale.date_order = DateOrder::kDayMonthYear;
  } else if (date.fields.find_first_of("yY") < month) {
    locale.date_order = DateOrder::kYearMonthDay;
  }

  const Layout clock = LayoutOf(time.Item(T_FMT));
  TakeSeparator(clock, ":.", locale.time_separator);
  locale.twelve_hour_clock = clock.fields.find_first_of("rIl") != std::string::npos;
}

}  // namespace

UserLocale ReadSystemLocale() {
  UserLocale locale;
  ReadNumbers(locale);
  ReadDates(locale);
  return locale;
}

}  // namespace morvane::internal
