/*
 * Checks the conversion between date text and serial numbers, in which day 0 is 30 December 1899
 * and the fraction is the time of day. ParseDate is given accepted and refused texts under several
 * locales, and FormatGeneralDate goes the other way.
 */
#include "platform/date_text.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/locales.h"

namespace morvane::internal {
namespace {

TEST(ParseDate, GivesSerialNumbers) {
  // Two-digit years up to 29 belong to 2000 and those from 30 to 1900. A month without a day means
  // its first. Before day 0 the time still counts away from zero: day -1 at 6:00 is -1.25, not
  // -0.75.
  const std::pair<const char*, double> cases[] = {{"1/1/2000", 36526},
                                                  {" 02-29-2000 ", 36585},
                                                  {"2000-01-02", 36527},
                                                  {"1/1/29", 47119},
                                                  {"1/1/30", 10959},
                                                  {"3/1/1900", 61},
                                                  {"1/1/100", -657434},
                                                  {"12/31/9999", 2958465},
                                                  {"2 jan 2000", 36527},
                                                  {"02-JAN-00", 36527},
                                                  {"February 2000", 36557},
                                                  {"Sunday, January 2, 2000", 36527},
                                                  {"18:00", 0.75},
                                                  {"12:00 AM", 0},
                                                  {"12pm", 0.5},
                                                  {"0:00:01.5", 1.5 / 86400},
                                                  {"1/1/2000 6:00:00 PM", 36526.75},
                                                  {"2000-01-01T06:00", 36526.25},
                                                  {"12/29/1899 6:00", -1.25}};
  for (const auto& [text, serial] : cases) EXPECT_EQ(ParseDate(text, English()), serial) << text;
}

TEST(ParseDate, RefusesWhatIsNoDate) {
  // A bare 2000 is left to be a number, and separators may not be mixed. 1900 was no leap year,
  // and 257 would pass for month 1 if it were cut to eight bits.
  for (const char* text : {"", "2000", "1/2", "1.2.2000", "1/2-2000", "2/29/1900", "13/1/2000",
                           "257/1/2000", "1/1/10000", "1/1/2000x", "1/1/2000 5", "May", "May 5",
                           "24:00", "1:60", "13:00 PM", "1:2:3:4", "1,5"}) {
    EXPECT_EQ(ParseDate(text, English()), std::nullopt) << text;
  }
}

TEST(ParseDate, FollowsTheLocale) {
  // Each text means 2 March 2000. Text that starts with the year ignores the day-first order,
  // month names match regardless of case even beyond ASCII, and English names work as well.
  for (const char* text : {"2.3.2000", "02/03/00", "2000-03-02", "2. MÄRZ 2000", "2 March 2000"}) {
    EXPECT_EQ(ParseDate(text, German()), 36587) << text;
  }

  // An English number must not turn into a day or a time.
  UserLocale finnish = German();
  finnish.time_separator = '.';
  // The dot now separates both dates and times. As a date this would have month 0, so it is read
  // as 18 o'clock.
  EXPECT_EQ(ParseDate("18.00.00", finnish), 0.75);
  for (const char* text : {"1.5", "1.50", "1.2000"}) {
    EXPECT_EQ(ParseDate(text, finnish), std::nullopt) << text;
  }

  UserLocale japanese;
  japanese.date_order = DateOrder::kYearMonthDay;
  EXPECT_EQ(ParseDate("00/03/02", japanese), 36587);
}

TEST(FormatGeneralDate, LeavesOutDayZeroAndMidnight) {
  // Times are rounded before the text is chosen. 36526.9999999 is less than a hundredth of a
  // second short of 36527 and becomes the next day, without a time. Likewise -1.9999999 reaches
  // midnight of day 0, which is written as a time alone. Serials past 2958465, the last day of
  // 9999, are written as numbers.
  const std::pair<double, const char*> cases[] = {
      {36527, "02.01.2000"},          {36527.75, "02.01.2000 18:00:00"}, {0, "00:00:00"},
      {-1.25, "29.12.1899 06:00:00"}, {36526.9999999, "02.01.2000"},     {-1.9999999, "00:00:00"},
      {2958466.5, "2958466,5"}};
  for (const auto& [serial, text] : cases) EXPECT_EQ(FormatGeneralDate(serial, German()), text);

  UserLocale american;
  american.twelve_hour_clock = true;
  EXPECT_EQ(FormatGeneralDate(36527.75, american), "1/2/2000 6:00:00 PM");
}

}  // namespace
}  // namespace morvane::internal
