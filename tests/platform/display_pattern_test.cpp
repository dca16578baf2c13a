/*
 * Runs FormatWithPattern over tables of value, pattern and expected text, one table for each part
 * of the pattern language: digits, scaling, sections, named formats, dates and locales.
 * ExpectTexts compares each row and names the pattern when one fails. A final random run compares
 * no text and only demands that odd patterns and extreme values leave no arithmetic fault behind.
 */
#include "platform/display_pattern.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <random>

#include "platform/checked_arithmetic.h"
#include "platform/locales.h"

namespace morvane::internal {
namespace {

using Limits = std::numeric_limits<double>;

struct Case {
  double value;
  const char* pattern;
  const char* text;
};

void ExpectTexts(std::initializer_list<Case> cases, const UserLocale& locale = English()) {
  for (const auto& [value, pattern, text] : cases) {
    EXPECT_EQ(FormatWithPattern(value, pattern, locale), text) << pattern;
  }
}

TEST(FormatWithPattern, FillsAndRoundsDigits) {
  // Halves round away from zero on the decimal digits: -2.675 gives -2.68 although the stored
  // double is slightly nearer to zero. A value that rounds to 0 loses its minus sign, and places
  // beyond the precision of a double are filled with zeros.
  ExpectTexts({{1.5, "0.00", "1.50"},
               {5, "000", "005"},
               {0.5, "#.##", ".5"},
               {12.5, ".0", "12.5"},
               {1.5, "0.0##", "1.5"},
               {2.5, "0", "3"},
               {-2.675, "0.00", "-2.68"},
               {9.996, "0.00", "10.00"},
               {0.005, "0.00", "0.01"},
               {-0.0004, "0.00", "0.00"},
               {1e20, "0", "100000000000000000000"},
               {0.1, "0.000000000000000000", "0.100000000000000000"}});
}

TEST(FormatWithPattern, GroupsAndScales) {
  // A comma after the last digit place before the point divides by 1000: 1234567 becomes 1234.567
  // and then 1,235, and two commas give 1.2. Rounding can also move the exponent: 9.9996E-04
  // becomes 10.00 and has to be written as 1.00E-03.
  ExpectTexts({{1234567.891, "#,##0.00", "1,234,567.89"},
               {123, "#,##0", "123"},
               {5, "0,000", "0,005"},
               {1234567, "#,##0,", "1,235"},
               {1234567, "0,,.0", "1.2"},
               {0.1234, "0.0%", "12.3%"},
               {12345, "0.00E+00", "1.23E+04"},
               {12345, "00.0e-0", "12.3e3"},
               {0.00099996, "0.00E-00", "1.00E-03"},
               {0, "0.0E+0", "0.0E+0"},
               {Limits::denorm_min(), "0.0E+00", "4.9E-324"}});
}

TEST(FormatWithPattern, ChoosesASectionAndCopiesLiterals) {
  // Sections stand for positive, negative and zero values. A negative section supplies its own
  // sign, while an empty one falls back to the first section with a minus. The choice takes
  // rounding into account: -0.01 shows as 0.0 and so uses the third section. Quoted semicolons and
  // percent signs neither split nor scale.
  ExpectTexts({{-5, "0.0;(0.0)", "(5.0)"},
               {0, "0.0;(0.0)", "0.0"},
               {-5, "$0;;\"nil\"", "-$5"},
               {0, "0;;\"nil\"", "nil"},
               {-0.01, "0.0;(0.0);-", "-"},
               {5, "0\"; 0%\"", "5; 0%"},
               {5, "\\#0 °C", "#5 °C"},
               {5, "0.0 ms", "5.0 ms"},
               {5551234, "000-0000", "555-1234"}});
}

TEST(FormatWithPattern, KnowsNames) {
  // Names match in any case. Yes/No tests for not being zero, so -0.1 is a Yes.
  ExpectTexts({{0.25, "", "0.25"},
               {0.25, "GENERAL", "0.25"},
               {0.25, "General Number", "0.25"},
               {1234.5, "fixed", "1234.50"},
               {1234.5, "Standard", "1,234.50"},
               {1234.5, "Currency", "$1,234.50"},
               {0.25, "Percent", "25.00%"},
               {1234.5, "Scientific", "1.23E+03"},
               {-0.1, "Yes/No", "Yes"},
               {0, "On/Off", "Off"},
               {36527, "Long Date", "Sunday, January 2, 2000"},
               {36527, "Medium Date", "02-Jan-00"},
               {0.75, "Medium Time", "06:00 PM"}});
}

TEST(FormatWithPattern, WritesDatesAndTimes) {
  const double moment = 36587 + (17 * 3600 + 4 * 60 + 9) / 86400.0;  // Thursday, 2 March 2000
  // The letters mm mean minutes after hours or before seconds and the month elsewhere. 2 March is
  // day 62 of the year, 31 + 29 + 2, and Thursday is weekday 5, counted from Sunday.
  ExpectTexts({{moment, "YYYY-MM-DD hh:mm:ss", "2000-03-02 17:04:09"},
               {moment, "ddd d mmm yy", "Thu 2 Mar 00"},
               {moment, "mm:ss", "04:09"},
               {moment, "h:n am/pm", "5:4 pm"},
               {0, "h A/P", "12 A"},
               {moment, "y w \\Qq", "62 5 Q1"},
               {36526, "ww", "1"},
               {36527, "ww", "2"},
               {36533, "ww", "2"},
               {1e10, "yyyy", "10000000000"}});
}

TEST(FormatWithPattern, FollowsTheLocale) {
  // A pattern is written the same way under every locale; the point, comma and slash in it stand
  // for whatever separators the locale has.
  ExpectTexts({{1234.5, "#,##0.00", "1.234,50"},
               {36587, "dd/mm/yyyy", "02.03.2000"},
               {36587, "Long Date", "Thursday, 2. März 2000"}},
              German());
}

TEST(FormatWithPattern, TakesAnyValueAndPattern) {
  // The last byte opens a two-byte UTF-8 character that need not be completed, so patterns may
  // hold broken text.
  constexpr std::string_view kSymbols = "00##.,%E+-;\"\\cdmyhsw/:Ap \xC3";
  const double values[] = {0,
                           -0.5,
                           36526.5,
                           Limits::max(),
                           -Limits::denorm_min(),
                           Limits::infinity(),
                           Limits::quiet_NaN()};
  const UserLocale english;
  std::mt19937 random(1);
  // One scope covers the whole run, so a fault left by a value is caught after its pattern.
  // Infinity and NaN must not raise one either.
  const CheckedArithmetic arithmetic;
  for (int i = 0; i < 5000; ++i) {
    std::string pattern(random() % 10, ' ');
    for (char& c : pattern) c = kSymbols[random() % kSymbols.size()];
    for (const double value : values) FormatWithPattern(value, pattern, english);
    ASSERT_FALSE(arithmetic.Failed()) << pattern;
  }
}

}  // namespace
}  // namespace morvane::internal
