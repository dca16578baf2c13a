/*
 * Pins down how a Variant converts to a number, a text and an array, and which error each refusal
 * gives. Conversions of text follow the current locale, so the German fixture repeats some of them
 * with a decimal comma.
 */
#include "morvane/variant.h"

#include <gtest/gtest.h>

#include "support/errors.h"
#include "support/german.h"

namespace morvane {
namespace {

TEST(Variant, ConvertsToNumberAndText) {
  const struct {
    Variant value;
    double number;
    // True counts as -1, and -5000000000 lies outside the 32-bit range. Text with a leading blank
    // converts to a number but comes back unchanged as text.
    const char* text;
  } cases[] = {{{}, 0, ""},
               {true, -1, "True"},
               {false, 0, "False"},
               {-5000000000, -5e9, "-5000000000"},
               {1e-10, 1e-10, "1E-10"},
               {" 2e3", 2000, " 2e3"}};
  for (const auto& [value, number, text] : cases) {
    EXPECT_EQ(value.ToDouble(), number) << text;
    EXPECT_EQ(value.ToText(), text);
  }
  EXPECT_EQ(Variant(Variant::Date{36526.5}).ToDouble(), 36526.5);
}

TEST(Variant, RefusesWhatDoesNotConvert) {
  EXPECT_ERROR(Variant(Variant::Null()).ToDouble(), InvalidNullError);
  EXPECT_ERROR(Variant(Variant::Null()).ToText(), InvalidNullError);
  // Null has an error of its own, while error values and arrays are mismatches.
  for (const Variant& value : {Variant(Variant::ErrorValue{5}), Variant(std::vector{1.0})}) {
    EXPECT_ERROR(value.ToDouble(), TypeMismatchError);
    EXPECT_ERROR(value.ToText(), TypeMismatchError);
  }
  // C's strtod would accept "nan", so that spelling has to be refused separately.
  for (const char* text : {"", "abc", "nan"})
    EXPECT_ERROR(Variant(text).ToDouble(), TypeMismatchError);
  EXPECT_ERROR(Variant(5).AsArray(), mrvErrorExpectedVariantArray);
}

TEST(Variant, KeepsTheBoundsOfAnArray) {
  // The first index runs from 1 to 2 and the second from -1 to 1. Were the bounds reset to start
  // at 0, (2, 0) would fall outside the array.
  Array<double> table(std::vector<Bounds>{{1, 2}, {-1, 1}});
  table(2, 0) = 7;
  EXPECT_EQ(Variant(table).AsArray()(2, 0).ToDouble(), 7);
}

using VariantInGerman = GermanTest;

TEST_F(VariantInGerman, FollowsTheLocale) {
  EXPECT_EQ(Variant("1.234,5").ToDouble(), 1234.5);
  // In German the point groups thousands; with a single digit behind it the text is refused, not
  // read as 15 or 1.5.
  EXPECT_ERROR(Variant("1.5").ToDouble(), TypeMismatchError);
  EXPECT_EQ(Variant(1.5).ToText(), "1,5");
  EXPECT_EQ(Variant(Variant::Date{36527}).ToText(), "02.01.2000");
}

}  // namespace
}  // namespace morvane
