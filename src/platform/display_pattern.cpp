/*
 * Shows a number as text under a display pattern. FormatWithPattern sends general patterns and
 * non-finite values straight to FormatGeneral. For the rest, ResolveName replaces a known name by
 * its symbols, SplitPattern cuts these into sections, and FormatSections picks one by the sign of
 * the value. It writes that section as a number if it has digit places, else as a date if it has
 * date symbols, else as plain text.
 */
#include "platform/display_pattern.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/calendar.h"
#include "platform/date_pattern.h"
#include "platform/number_pattern.h"
#include "platform/number_text.h"
#include "platform/pattern_tokens.h"
#include "platform/text.h"

namespace morvane::internal {
namespace {

struct NamedPattern {
  std::string_view name;
  std::string_view pattern;
};

constexpr NamedPattern kNamedPatterns[] = {
    {"general number", ""},
    {"fixed", "0.00"},
    {"standard", "#,##0.00"},
    {"percent", "0.00%"},
    {"scientific", "0.00E+00"},
    {"yes/no", R"("Yes";"Yes";"No")"},
    {"true/false", R"("True";"True";"False")"},
    {"on/off", R"("On";"On";"Off")"},
    {"general date", "c"},
    {"long date", "dddddd"},
    {"medium date", "dd-mmm-yy"},
    {"short date", "ddddd"},
    {"long time", "ttttt"},
    {"medium time", "hh:nn AMPM"},
    {"short time", "hh:nn"},
};

// Currency is built here because its symbol and layout depend on the locale. The quotes keep
// letters or points in the symbol from being read as pattern symbols. A text that is no known name
// is returned unchanged, in its own case.
std::string ResolveName(std::string_view pattern, const UserLocale& locale) {
  const std::string name = ToLowerAscii(pattern);
  if (name == "currency") {
    const std::string symbol = '"' + locale.currency_symbol + '"';
    return locale.currency_symbol_first ? symbol + "#,##0.00" : "#,##0.00 " + symbol;
  }
  for (const NamedPattern& named : kNamedPatterns) {
    if (named.name == name) return std::string(named.pattern);
  }
  return std::string(pattern);
}

enum Section : std::size_t { kPositive, kNegative, kZero };

// A section that is missing or empty leaves its values to the first.
Section SectionFor(double value, const std::vector<PatternSection>& sections) {
  const Section own = value > 0 ? kPositive : value < 0 ? kNegative : kZero;
  return own < sections.size() && !sections[own].empty() ? own : kPositive;
}

std::string FormatSections(double value, const std::vector<PatternSection>& sections,
                           const UserLocale& locale) {
  const Section chosen = SectionFor(value, sections);
  const PatternSection& section = sections[chosen];
  if (section.empty()) return FormatGeneral(value, locale);

  // Beside digits, as in "0.0 ms", letters are a unit.
  if (HasDigitSymbol(section)) {
    const PatternedNumber number = FormatMagnitude(value, section, locale);
    // A value that rounds away is shown as zero, so -0.001 under "0.00;(0.00)" gives 0.00, not
    // (0.00). The second call has value 0 and cannot recurse again.
    if (value != 0 && number.rounds_to_zero) return FormatSections(0, sections, locale);
    // A negative section brings its own sign: -3 gives (3.00) under "0.00;(0.00)" but -3.00 under
    // "0.00".
    return value < 0 && chosen == kPositive ? '-' + number.text : number.text;
  }
  if (HasDateSymbol(section)) {
    const std::optional<DateTime> moment = ToDateTime(value);
    return moment ? FormatDate(*moment, section, locale) : FormatGeneral(value, locale);
  }
  std::string text;
  for (const PatternToken& token : section) text += token.text;
  return text;
}

}  // namespace

bool IsGeneralPattern(std::string_view pattern) {
  return pattern.empty() || EqualsIgnoringCase(pattern, "General");
}

std::string FormatWithPattern(double value, std::string_view pattern, const UserLocale& locale) {
  if (IsGeneralPattern(pattern) || !std::isfinite(value)) return FormatGeneral(value, locale);
  // The tokens point into this string, so it must live until FormatSections returns.
  const std::string symbols = ResolveName(pattern, locale);
  return FormatSections(value, SplitPattern(symbols), locale);
}

}  // namespace morvane::internal
