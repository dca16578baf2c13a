/*
 * Exports series to scratch files and either compares the exact text or imports it again. Plain
 * output must read back to the same doubles in the default locale and under GermanTest, so both
 * run the same round trip. Formatted output follows each series' display format instead. Exports
 * that are refused must leave an existing file untouched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/tables.h"
#include "support/errors.h"
#include "support/german.h"
#include "support/scratch_file.h"

namespace morvane {
namespace {

const Table kTable = {{"a", {1.5, 2}}, {"b", {3, 4.25}}};

std::string Export(const DataCollection& data, bool include_names, bool save_formatted) {
  // The file starts out with content, so the result also shows that an export replaces it.
  const ScratchFile file("old");
  data.ExportSeriesToFile(file.path(), include_names, save_formatted);
  return file.Read();
}

void ExpectAnExactRoundTrip() {
  using Limits = std::numeric_limits<double>;
  // 0.1 + 0.2 differs from 0.3 only in the last digits, and the second series goes to the limits
  // of double, so any rounding in the text would show.
  const Table table = {{"a", {0.1 + 0.2, 1.125, -1.0 / 3, 1234567, -0.0}},
                       {"b", {Limits::max(), Limits::min(), Limits::denorm_min(), 1e23, 0}}};
  const ScratchFile file;
  CollectionOf(table).ExportSeriesToFile(file.path(), /*include_names=*/true);
  DataCollection copy;
  // Names the decimal point explicitly, because under GermanTest the import would otherwise expect
  // a comma.
  copy.ImportNamedSeriesFromFile(file.path(), mrvDelimiterComma, ".");
  ASSERT_EQ(TableOf(copy), table);
  // -0.0 == 0.0 holds, so the table comparison cannot see a lost sign.
  EXPECT_TRUE(std::signbit(copy.Item("a")->GetObservation(4)));
}

TEST(FileExport, ReadsBackExactly) { ExpectAnExactRoundTrip(); }

TEST(FileExport, WritesEachColumnInItsOwnForm) {
  const DataCollection data = CollectionOf(kTable);
  data.Item("a")->SetNumberDisplayFormat("0.00");
  EXPECT_EQ(Export(data, true, false), "\"a\",\"b\"\r\n1.5,3\r\n2,4.25\r\n");
  // The separator after "a" depends on the format of "a": a space after 1.50 here, but a comma
  // below, where "a" is back to GENERAL and only "b" has a fixed format.
  EXPECT_EQ(Export(data, true, true), "\"a\",\"b\"\r\n1.50 3\r\n2.00 4.25\r\n");

  data.Item("a")->SetNumberDisplayFormat("GENERAL");
  data.Item("b")->SetNumberDisplayFormat("0.00");
  EXPECT_EQ(Export(data, false, true), "1.5,3.00\r\n2,4.25\r\n");
}

TEST(FileExport, WithoutRowsWritesAtMostTheNames) {
  EXPECT_EQ(Export(DataCollection(), true, false), "");
  EXPECT_EQ(Export(CollectionOf({{"a", {}}, {"b", {}}}), true, false), "\"a\",\"b\"\r\n");

  const ScratchFile file;
  // Unlike a collection, a single series without observations creates no file, even when its name
  // is asked for.
  SeriesOf({})->ExportToFile(file.path(), /*include_name=*/true);
  EXPECT_FALSE(file.Exists());
}

TEST(FileExport, ReplacesOrAppends) {
  DataCollection data = CollectionOf(kTable);
  data.SetNumberDisplayFormats("0.00");
  const ScratchFile file("old");
  // Gives the name, 1.5 and 2, since a display format has no effect unless save_formatted is set.
  // The next call appends 1.50 and 2.00, and the last appends both series unformatted.
  data.Item("a")->ExportToFile(file.path(), /*include_name=*/true);
  data.Item("a")->ExportToFile(file.path(), false, /*save_formatted=*/true, /*append_data=*/true);
  data.ExportSeriesToFile(file.path(), false, false, /*append_data=*/true);
  EXPECT_EQ(file.Read(), "\"a\"\r\n1.5\r\n2\r\n1.50\r\n2.00\r\n1.5,3\r\n2,4.25\r\n");
}

TEST(FileExport, OfUnequalSeriesLeavesTheFileAlone) {
  const ScratchFile file("old");
  // The lengths must be compared before the file is opened for writing, or "old" would be lost.
  EXPECT_ERROR(CollectionOf({{"a", {1}}, {"b", {}}}).ExportSeriesToFile(file.path()),
               mrvErrorObservationCountMismatch);
  EXPECT_EQ(file.Read(), "old");
}

TEST(FileExport, ReportsAFailedWrite) {
  const DataCollection data = CollectionOf(kTable);
  // The scratch file was never written, so it cannot serve as a directory and opening fails.
  std::vector<std::string> paths = {ScratchFile().path() + "/file"};
  if (std::filesystem::exists(kFullDisk)) paths.push_back(kFullDisk);
  for (const std::string& path : paths) {
    EXPECT_ERROR(data.ExportSeriesToFile(path), mrvErrorFileWrite) << path;
    EXPECT_ERROR(data.Item(1)->ExportToFile(path), mrvErrorFileWrite) << path;
  }
}

using FileExportInGerman = GermanTest;

TEST_F(FileExportInGerman, ReadsBackExactly) { ExpectAnExactRoundTrip(); }

TEST_F(FileExportInGerman, LocalizesOnlyTheFormattedForm) {
  const DataCollection data = CollectionOf(kTable);
  data.Item("a")->SetNumberDisplayFormat("0.00");
  // Only the series with a display format gets the decimal comma. "b" keeps 4.25 in the file,
  // although its formatted observation reads 4,25.
  EXPECT_EQ(Export(data, false, true), "1,50 3\r\n2,00 4.25\r\n");
  EXPECT_EQ(data.Item("b")->GetObservationFormatted(1), "4,25");
}

}  // namespace
}  // namespace morvane
