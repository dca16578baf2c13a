// Delimited files. The input is a line of choices, then the file.

#include <string>
#include <vector>

#include "harness.h"
#include "support/scratch_file.h"

namespace morvane::fuzz {
namespace {

// Besides plausible separators there are an empty one, some that also occur inside numbers, one of
// two characters and a lone UTF-8 lead byte.
constexpr const char* kSeparators[] = {"",  ".", ",",  "/", "-",  ":",   " ",
                                       "e", "1", "\"", "٫", "..", "\xE2"};
constexpr const char* kPatterns[] = {"General", "#,##0.00", "0.0E+00", "General Date", "d mmm yy"};

Variant ChooseQualifier(Choices& choices) {
  // The whole array is built on every call, so the number is drawn whichever qualifier is picked
  // and the choices after it keep their places. The same marker appears as text and as a number,
  // since the two are different Variants.
  const Variant qualifiers[] = {{},
                                "NA",
                                "",
                                "-999",
                                -999,
                                true,
                                Variant::Null(),
                                Variant::Date{36526},
                                choices.Number(),
                                Variant::ErrorValue(),
                                std::vector<double>()};
  return choices.OneOf(qualifiers);
}

void Import(DataCollection& data, const std::string& path, Choices& choices) {
  const int importer = choices.Below(4);
  const DelimiterTypeEnum delimiter = choices.Enumerator(mrvDelimiterSemicolon);
  const std::string decimal = choices.OneOf(kSeparators);
  const std::string date = choices.OneOf(kSeparators);
  const Variant missing = ChooseQualifier(choices);
  std::vector<std::string> names = {"x", "old", "y", "X"};
  // Keeps the first 0 to 4 names: a draw of 2 leaves "x" and "old". The latter is already in the
  // collection, and "X" differs from "x" only in case.
  names.resize(choices.Below(names.size() + 1));
  switch (importer) {
    case 0:
      return data.ImportNamedSeriesFromFile(path, delimiter, decimal, date, missing);
    case 1:
      return data.ImportSeriesFromFile(path, names, delimiter, decimal, date, missing);
    case 2:
      return data.ImportSeriesFromFileAlt(path, names, delimiter, decimal, date, missing);
    default:
      return data.Item(1)->ImportFromFile(path, choices.Flag(), decimal, date);
  }
}

void Export(DataCollection& data, Choices& choices) {
  const ScratchFile file;
  const DataSeries& last = *data.Item(data.Count());
  if (last.NumObservations() > 0) {
    last.ExportToFile(file.path());
    DataCollection copy;
    // Reads with "." as the decimal separator whatever locale was chosen, so the plain form must
    // not depend on the locale. The exact comparison works because Fuzz has already ruled out NaN,
    // which never equals itself.
    copy.AddSeries("copy")->ImportFromFile(file.path(), false, ".");
    Require(copy.Item(1)->ExportToArray() == last.ExportToArray(), "the plain form reads back");
  }
  data.SetNumberDisplayFormats(choices.OneOf(kPatterns));
  const bool include_names = choices.Flag();
  const bool formatted = choices.Flag();
  last.ExportToFile(file.path(), include_names, formatted, true);
  // Removes a series only when another remains, so the collection is not empty for the export
  // below and `last` still refers to a live series.
  if (data.Count() > 1) data.RemoveSeries(1);
  Attempt([&] { data.ExportSeriesToFile(file.path(), include_names, formatted, true); });
}

}  // namespace

void Fuzz(Choices input) {
  // The line of choices must be taken first, because Rest() then yields the file's contents.
  Choices choices(input.Line());
  ChooseLocale(choices);
  const ScratchFile file(input.Rest());
  DataCollection data;
  // Gives a failed import something to damage: afterwards this series must still be the only one
  // and hold just the value 1.
  data.AddSeries("old")->AddObservation(1);
  if (!Attempt([&] { Import(data, file.path(), choices); })) {
    Require(data.Count() == 1 && data.Item("old")->ExportToArray() == std::vector{1.0},
            "an import that fails changes nothing");
  }
  for (const auto& series : data) RequireFinite(series->ExportToArray());
  Export(data, choices);
}

}  // namespace morvane::fuzz
