/*
 * Checks the conversion of model text between English notation and a user's separators, in both
 * directions.
 */
#include "model/notation.h"

#include <gtest/gtest.h>

namespace morvane::internal {
namespace {

TEST(Notation, ExchangesSeparatorsAndDropsGroupMarks) {
  // Each locale lists its decimal, list and group marks. Where list and group mark are both a
  // comma, the comma is kept; the last row has marks of several bytes.
  const struct {
    UserLocale locale;
    const char* text;
    const char* as_local;
    const char* as_english;
  } cases[] = {
      {{".", ",", ","}, "f(1.5,2;'3)", "f(1.5,2;'3)", "f(1.5,2;'3)"},
      {{",", ";", "."}, "f(1.5,2;3)", "f(1,5;2;3)", "f(15.2,3)"},
      {{".", ";", ","}, "f(1.5,2;3)", "f(1.5;2;3)", "f(1.52,3)"},
      {{",", ";", ""}, "f(1.5, 2)", "f(1,5; 2)", "f(1.5. 2)"},
      {{"٫", "؛", "’"}, "1’000.5,2٫5؛", "1000٫5؛2٫5؛", "1000.5,2.5,"},
  };
  for (const auto& [locale, text, as_local, as_english] : cases) {
    EXPECT_EQ(EnglishToLocal(text, locale), as_local);
    EXPECT_EQ(LocalToEnglish(text, locale), as_english);
  }
}

}  // namespace
}  // namespace morvane::internal
