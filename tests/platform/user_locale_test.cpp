/*
 * Checks that number, currency and date patterns take German settings from the system locale.
 */
#include "platform/user_locale.h"

#include <gtest/gtest.h>

#include "platform/display_pattern.h"
#include "support/german.h"

namespace morvane::internal {
namespace {

using UserLocaleInGerman = GermanTest;

TEST_F(UserLocaleInGerman, ComesFromTheSystem) {
  const UserLocale& locale = CurrentLocale();
  EXPECT_EQ(locale.list_separator, ";");
  EXPECT_EQ(FormatWithPattern(1234.5, "Currency", locale), "1.234,50 €");
  // The whole part counts days and the fraction is the time: 36526 is 1 January 2000, 61 days
  // later is 2 March, and 0.75 is 18:00.
  EXPECT_EQ(FormatWithPattern(36587.75, "General Date", locale), "02.03.2000 18:00:00");
  EXPECT_EQ(FormatWithPattern(36587, "Long Date", locale), "Donnerstag, 2. März 2000");
}

}  // namespace
}  // namespace morvane::internal
