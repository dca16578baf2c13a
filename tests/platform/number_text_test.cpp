/*
 * Tests reading and writing numbers as text. ParseNumber must accept what a user would type under
 * a locale and refuse the rest, above all text that could be a date. FormatGeneral writes at most
 * fifteen digits for reading, while FormatPlain writes as many as it takes to get the same double
 * back, which the last test confirms by parsing its output.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

#include "platform/locales.h"

namespace morvane::internal {
namespace {

using Limits = std::numeric_limits<double>;

TEST(ParseNumber, ReadsSignsGroupsAndExponents) {
  // Groups between the first and the last may have two digits, as in 12,34,567.
  const std::pair<const char*, double> cases[] = {{"12", 12},
                                                  {" \t-1.5 ", -1.5},
                                                  {"+.5", 0.5},
                                                  {"5.", 5},
                                                  {"007", 7},
                                                  {"1e3", 1000},
                                                  {"2.5E-2", 0.025},
                                                  {"1.E+2", 100},
                                                  {"1,234", 1234},
                                                  {"1,234,567.25", 1234567.25},
                                                  {"12,34,567", 1234567}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseNumber(text, English()), value) << text;
}

TEST(ParseNumber, RefusesWhatIsNoNumber) {
  // Grouping is checked strictly enough to keep 1,5 from becoming 15: the last group needs three
  // digits, the first may be neither 0 nor four digits long, and no group may follow the decimal
  // point.
  for (const char* text :
       {"",      " ",   "-",     ".",    "e5",    ".e5",      "1e",       "1e+",      "+-1",
        "1e+-1", "1 2", "1.2.3", "2e5-", "nan",   "inf",      "Infinity", "0x10",     "\"1\"",
        "1/2",   "1,5", "1,",    ",123", "0,123", "1234,567", "1,2345",   "1.234,567"}) {
    EXPECT_EQ(ParseNumber(text, English()), std::nullopt) << text;
  }
}

TEST(ParseNumber, RefusesOverflowButNotUnderflow) {
  const std::string zeros(400, '0');
  // The exponent with twenty digits does not fit a 64-bit integer and must still count as huge,
  // not wrap around. The last text is 1e400 * 1e-50 = 1e350, too large despite its negative
  // exponent.
  for (const std::string& text :
       {std::string("1.8e308"), std::string("-1e99999999999999999999"), '1' + zeros + "e-50"}) {
    EXPECT_EQ(ParseNumber(text, English()), std::nullopt) << text;
  }
  // What is too small becomes 0 instead of being refused, and zero digits stay 0 under any
  // exponent. The last text is 1e-401 * 1e50 = 1e-351, below the smallest double.
  for (const std::string& text : {std::string("1e-400"), std::string("1e-99999999999999999999"),
                                  std::string("0e999"), "0." + zeros + "1e50"}) {
    EXPECT_EQ(ParseNumber(text, English()), 0) << text;
  }
  EXPECT_EQ(ParseNumber("5e-324", English()), Limits::denorm_min());
  // The digits alone would overflow, so the range may be judged only after the exponent is
  // applied.
  EXPECT_EQ(ParseNumber('1' + zeros + "e-400", English()), 1);
}

TEST(ParseNumber, FollowsTheLocale) {
  EXPECT_EQ(ParseNumber("-1.234,5e1", German()), -12345);
  // The dot groups thousands here, so dates and English decimals come close to being numbers. In
  // 0.125 the last group even has three digits, and only the leading 0 gives it away.
  for (const char* text : {"1.5", "0.125", "01.02.2000", "1.2.00", "10.11.12"}) {
    EXPECT_EQ(ParseNumber(text, German()), std::nullopt) << text;
  }

  UserLocale french = German();
  // The locale names the narrow no-break space, but a no-break space and an ordinary one must work
  // in its place, as users type those.
  french.thousands_separator = "\u202F";
  for (const char* text : {"1\u202F234,5", "1\u00A0234,5", "1 234,5"}) {
    EXPECT_EQ(ParseNumber(text, french), 1234.5) << text;
  }
}

TEST(FormatGeneral, WritesFifteenDigits) {
  // Fifteen digits hide the binary remainder of 0.1 + 0.2, and the sign of -0.0 is dropped.
  // Exponents take over from 1E-05 downward and at 1.5E+15, with at least two digits.
  const std::pair<double, const char*> cases[] = {{-0.0, "0"},
                                                  {0.1 + 0.2, "0.3"},
                                                  {-1234567, "-1234567"},
                                                  {2.0 / 3, "0.666666666666667"},
                                                  {1e-4, "0.0001"},
                                                  {1e-5, "1E-05"},
                                                  {1e14, "100000000000000"},
                                                  {1.5e15, "1.5E+15"},
                                                  {Limits::quiet_NaN(), "NaN"},
                                                  {-Limits::infinity(), "-Infinity"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral(value, English()), text);
  EXPECT_EQ(FormatGeneral(1234.5, German()), "1234,5");
}

TEST(FormatPlain, WritesTheFewestDigits) {
  // The sum needs all seventeen digits here, since 0.3 would read back as a different double.
  const std::pair<double, const char*> cases[] = {{2, "2"},
                                                  {100000, "100000"},
                                                  {0.1 + 0.2, "0.30000000000000004"},
                                                  {-1e-10, "-1E-10"},
                                                  {1e300, "1E+300"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatPlain(value), text);
}

TEST(FormatPlain, ReadsBackToTheSameBits) {
  std::vector<double> values = {-0.0, Limits::max(), Limits::min(), Limits::denorm_min()};
  // These two come out wrong when their product is rounded first to the x87's 64 bits.
  values.insert(values.end(), {1.6944184551566e31, 5.86885826171492e26});
  std::mt19937_64 random(1);
  for (int i = 0; i < 20000; ++i) {
    // Random bits reach the whole range of exponents, including the infinities and NaNs skipped
    // below. The next line adds 64-bit integers divided by up to 2^89, to give more weight to
    // ordinary magnitudes.
    values.push_back(std::bit_cast<double>(random()));
    values.push_back(std::ldexp(static_cast<double>(random()), -(i % 90)));
  }
  const UserLocale english;
  for (const double value : values) {
    if (!std::isfinite(value)) continue;
    const std::string text = FormatPlain(value);
    // Bits are compared because -0.0 == 0.0 would hide a lost sign. If the text is refused,
    // value() throws and the test fails.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ParseNumber(text, english).value()),
              std::bit_cast<std::uint64_t>(value))
        << text;
  }
}

}  // namespace
}  // namespace morvane::internal
