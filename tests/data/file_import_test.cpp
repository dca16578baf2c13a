/*
 * Writes short byte strings to scratch files, imports them and compares the series that result.
 * Import is the usual route: it fills two series, so an expected result is a pair of columns
 * holding just the lines that were accepted. The tests go through line ends, delimiters, missing
 * values, separators and names, then the order in which faults are reported. The last ones read
 * the notation of GermanTest.
 */
#include <gtest/gtest.h>

#include "data/tables.h"
#include "support/errors.h"
#include "support/german.h"
#include "support/scratch_file.h"

namespace morvane {
namespace {

// 1 February 2000.
constexpr double kDate = 36557;

// The series a and b of a file that holds `bytes`.
template <typename... Options>
Table Import(std::string_view bytes, const Options&... options) {
  DataCollection data;
  // The temporary ScratchFile lives until the end of this statement, so it outlasts the import.
  data.ImportSeriesFromFile(ScratchFile(bytes).path(), {"a", "b"}, options...);
  return TableOf(data);
}

Table Columns(const Values& a, const Values& b) { return {{"a", a}, {"b", b}}; }

TEST(FileImport, TakesWholeLinesOrSkipsThem) {
  // A line counts only if both its fields are numbers. Blanks around a number and further fields
  // do no harm, as in "5, 6 ,x", and the last line needs no line end. Quoted numbers, nan, inf,
  // hexadecimal and the overflowing 1e999 drop their whole line, so "a" and "b" stay equally long.
  EXPECT_EQ(Import("a,b\r\n1,2\r\n\r\n3,abc\r\n5, 6 ,x\r\n8\r\n,9\r\n9,\r\n\"1\",\"2\"\r\n"
                   "1,nan\r\n1,inf\r\n1,0x10\r\n1,1e999\r\n-7,8e-1"),
            Columns({1, 5, -7}, {2, 6, 0.8}));
}

TEST(FileImport, LosesNoLineToMixedLineEnds) {
  for (const char* bytes : {"1,2\n3,4\r\n5,6\r7,8\n", "1,2\r\n3,4\n5,6\n7,8"}) {
    EXPECT_EQ(Import(bytes), Columns({1, 3, 5, 7}, {2, 4, 6, 8}));
  }
}

TEST(FileImport, CutsAtEveryDelimiter) {
  // With spaces, only "3 4" has two numbers in its first two fields: the doubled space and the
  // leading one each produce an empty field.
  const char* bytes = "1\t2\r3 4\r3  4\r 3 4\r5;6\r";
  EXPECT_EQ(Import(bytes, mrvDelimiterTab), Columns({1}, {2}));
  EXPECT_EQ(Import(bytes, mrvDelimiterSpace), Columns({3}, {4}));
  EXPECT_EQ(Import(bytes, mrvDelimiterSemicolon), Columns({5}, {6}));
}

TEST(FileImport, SkipsMissingValuesAndThenIgnoresQuotes) {
  const char* bytes = "\"1\",\"2\"\r3,-999\r4,\"-999.0\"\r5,NA\r";
  // A missing value given as text is compared as text: -999 drops its line, but "-999.0" is kept
  // and read as a number.
  EXPECT_EQ(Import(bytes, mrvDelimiterComma, "", "", "-999"), Columns({1, 4}, {2, -999}));
  // Given as a number it is compared by value, so the line with -999.0 goes as well.
  EXPECT_EQ(Import(bytes, mrvDelimiterComma, "", "", -999), Columns({1}, {2}));
  EXPECT_EQ(Import(bytes, mrvDelimiterComma, "", "", ""), Columns({3}, {-999}));
}

TEST(FileImport, MapsTheSeparatorsOfTheFile) {
  // Month first: this is 1 February, and 6:00 adds a quarter of a day.
  EXPECT_EQ(Import("2/1/2000 6:00,2000\r"), Columns({kDate + 0.25}, {2000}));
  // After the delimiter come the decimal separator and then the date separator. Either replaces
  // the usual sign, and the decimal one may be longer than one character, as the next line shows.
  EXPECT_EQ(Import("2.1.2000;-1,5\r", mrvDelimiterSemicolon, ",", "."), Columns({kDate}, {-1.5}));
  EXPECT_EQ(Import("2_1_2000;1<>5\r", mrvDelimiterSemicolon, "<>", "_"), Columns({kDate}, {1.5}));
}

TEST(FileImport, TakesNamesFromTheTitleLine) {
  // The blank first line is passed over. "time" replaces "TIME", and the trailing comma makes a
  // third column, so the line "1,2," lacks a value and is dropped.
  DataCollection data = CollectionOf({{"TIME", {9}}, {"other", {8}}});
  data.ImportNamedSeriesFromFile(
      ScratchFile("\r\n\"time\", \"value\" ,\r\n1,2,\r\n3,4,5\r\n").path());
  const Table expected = {{"other", {8}}, {"time", {3}}, {"value", {4}}, {"", {5}}};
  EXPECT_EQ(TableOf(data), expected);

  data.ImportNamedSeriesFromFile(ScratchFile("\r\n").path());
  EXPECT_EQ(TableOf(data), expected);
}

TEST(FileImport, TakesNamesFromVariants) {
  DataCollection data;
  // The name 7 becomes "7", and the missing value "9" drops the second line.
  data.ImportSeriesFromFileAlt(ScratchFile("1;2,5\r9;9\r").path(), std::vector<Variant>{"a", 7},
                               mrvDelimiterSemicolon, ",", "", "9");
  EXPECT_EQ(TableOf(data), (Table{{"a", {1}}, {"7", {2.5}}}));
}

TEST(FileImport, ThatFailsChangesNothing) {
  const Table before = {{"a", {9}}, {"z", {8}}};
  DataCollection data = CollectionOf(before);
  const ScratchFile file("a,A\r\n1,2\r\n");
  // Most calls below name a file that does not exist, so an error other than mrvErrorFileRead
  // shows that its check comes before the file is read.
  const std::string missing = ScratchFile().path();
  constexpr DelimiterTypeEnum kBadDelimiter{4};

  // Three faults at once: the names are no array, the delimiter is invalid and the file is
  // missing. The names are reported first.
  EXPECT_ERROR(data.ImportSeriesFromFileAlt(missing, "a", kBadDelimiter),
               mrvErrorExpectedVariantArray);
  EXPECT_ERROR(data.ImportSeriesFromFile(missing, {}, kBadDelimiter), mrvErrorInvalidArgument);
  EXPECT_ERROR(data.ImportNamedSeriesFromFile(missing, kBadDelimiter), mrvErrorInvalidArgument);
  EXPECT_ERROR(data.ImportSeriesFromFile(missing, {}), mrvErrorSubscriptOutOfRange);
  EXPECT_ERROR(data.ImportSeriesFromFile(missing, Array<std::string>(std::vector{Bounds{1, 2}})),
               mrvErrorSubscriptOutOfRange);
  EXPECT_ERROR(data.ImportSeriesFromFile(missing, {"a"}), mrvErrorFileRead);
  EXPECT_ERROR(data.ImportSeriesFromFileAlt(missing, std::vector<Variant>{"b", "B"}),
               mrvErrorDuplicateName);
  EXPECT_ERROR(
      data.ImportSeriesFromFileAlt(missing, std::vector<Variant>{"b", "B", Variant::Null{}}),
      mrvErrorDuplicateName);
  // A null name ends the search for repeats, so the later "B" goes unnoticed and the missing file
  // is reported. Above, the repeat comes before the null.
  EXPECT_ERROR(
      data.ImportSeriesFromFileAlt(missing, std::vector<Variant>{"b", Variant::Null{}, "B"}),
      mrvErrorFileRead);
  EXPECT_ERROR(data.ImportNamedSeriesFromFile(missing), mrvErrorFileRead);
  EXPECT_ERROR(data.Item(1)->ImportFromFile(missing), mrvErrorFileRead);
  EXPECT_ERROR(data.ImportSeriesFromFileAlt(file.path(), std::vector<Variant>{Variant::Null{}}),
               mrvErrorFileRead);
  EXPECT_ERROR(data.ImportSeriesFromFile(file.path(), {"a"}, mrvDelimiterComma, "", "", Values{}),
               mrvErrorTypeMismatch);
  EXPECT_ERROR(data.ImportSeriesFromFile(file.path(), {"a", "A"}), mrvErrorDuplicateName);
  EXPECT_ERROR(data.ImportNamedSeriesFromFile(file.path()), mrvErrorDuplicateName);
  // The repeated title is reported ahead of the unusable missing value, whereas with given names
  // that value is reported by itself.
  EXPECT_ERROR(data.ImportNamedSeriesFromFile(file.path(), mrvDelimiterComma, "", "", Values{}),
               mrvErrorDuplicateName);
  EXPECT_EQ(TableOf(data), before);
}

TEST(FileImport, OfASeriesReadsALineAsOneField) {
  const ScratchFile file("1,5\n\nabc\r\n3 4\r\"5\"\n2.1.2000");
  const auto series = SeriesOf({7, 8, 9});
  // No delimiter applies here, so "1,5" is one number with a decimal comma. The date is not
  // recognised yet, which leaves only 1.5 in place of the old values.
  series->ImportFromFile(file.path(), /*append_data=*/false, ",");
  // With "." as the date separator the last line counts too, so this pass appends 1.5 and the
  // date.
  series->ImportFromFile(file.path(), /*append_data=*/true, ",", ".");
  EXPECT_EQ(series->ExportToArray(), (Values{1.5, 1.5, kDate}));
}

using FileImportInGerman = GermanTest;

TEST_F(FileImportInGerman, ReadsTheUsersNotation) {
  // Here the day comes first, the point groups thousands and the comma is the decimal sign. "1.5"
  // is not a number in this notation, so its line is dropped.
  EXPECT_EQ(Import("01.02.2000;1.234,5\r1;1.5\r", mrvDelimiterSemicolon),
            Columns({kDate}, {1234.5}));
}

TEST_F(FileImportInGerman, SeesDatesAndMissingValuesAsWritten) {
  // A point as decimal separator does not stop 01.02.2000 from being read as a date, and "-9.9" is
  // matched as it stands in the file.
  EXPECT_EQ(Import("01.02.2000,1.125\r1,-9.9\r", mrvDelimiterComma, ".", "", "-9.9"),
            Columns({kDate}, {1.125}));

  const auto series = SeriesOf({});
  series->ImportFromFile(ScratchFile("01.02.2000\r1.125\r").path(), false, ".");
  EXPECT_EQ(series->ExportToArray(), (Values{kDate, 1.125}));
}

}  // namespace
}  // namespace morvane
