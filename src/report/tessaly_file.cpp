/*
 * Spells values and lays out the blocks of a Tessaly solution file. A value becomes a TessalyItem,
 * whose constructor settles the spelling by type, and the writer then joins items with commas or
 * gives each its own line. WriteTessalyFile nests the blocks from the header to the input data and
 * lets the caller add the solution before it closes the data block.
 */
#include "report/tessaly_file.h"

#include <cstddef>

#include "platform/build_settings.h"
#include "platform/number_text.h"
#include "platform/traps.h"

namespace morvane::internal {
namespace {

template <typename Items>
std::string JoinItems(const Items& items) {
  std::string line;
  for (const auto& item : items) {
    // The line is empty only before the first item, since even an empty text is spelled as two
    // quotes.
    if (!line.empty()) line += ',';
    line += TessalyItem(item).spelling();
  }
  return line;
}

void WriteHeaderLines(TextFileWriter& file, const TessalyFrame& frame) {
  // Writes to the file directly because the three blanks stand before the opening quote. As part
  // of an item they would end up inside the quotes.
  const auto write = [&](const std::string& text) {
    file.WriteLine("   " + TessalyItem(text).spelling());
  };
  write("Tessaly:  Version " + std::to_string(frame.version.major_version) + "." +
        std::to_string(frame.version.minor_version));
  write("filetype=regression");
  write("standarddeviation=" + std::string(frame.standard_deviation));
  write("columns=" + std::to_string(frame.columns.size()));
}

// How Tessaly is to show a column. It is the same for all.
void WriteColumnFormat(TessalyWriter& out) {
  out.Lines({"General", 1, false, 3, 0});
  out.Lines({"Arial", 200, false, false, false, false, 0, false, false, 255, 1100});
}

}  // namespace

void CheckTessalyVersion(TessalyVersion version) {
  if (version != kTessaly71 && version != kTessaly80) throw Error(mrvErrorTSLVersion);
}

// The text a"b, a CR LF pair and c become "a'b c" with the outer quotes included.
TessalyItem::TessalyItem(std::string_view text) : spelling_(1, '"') {
  char previous = 0;
  for (const char character : text) {
    if (character == '"') {
      spelling_ += '\'';
    } else if (character != '\r' && character != '\n') {
      // A line feed right after a carriage return falls through both branches and adds nothing, so
      // the pair yields one blank. Two line feeds in a row yield two.
      spelling_ += character;
    } else if (character != '\n' || previous != '\r') {
      spelling_ += ' ';
    }
    previous = character;
  }
  spelling_ += '"';
}

TessalyItem::TessalyItem(double number) : spelling_(FormatPlain(number)) {}

void TessalyWriter::Line(std::initializer_list<TessalyItem> items) {
  file_.WriteLine(JoinItems(items));
}

void TessalyWriter::NumberLine(std::span<const double> numbers) {
  file_.WriteLine(JoinItems(numbers));
}

void TessalyWriter::Lines(std::initializer_list<TessalyItem> items) {
  for (const TessalyItem& item : items) file_.WriteLine(item.spelling());
}

void TessalyWriter::Rows(const std::vector<std::span<const double>>& columns) {
  std::vector<double> numbers(columns.size());
  for (std::size_t row = 0; row < columns.at(0).size(); ++row) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
      numbers[column] = columns[column][row];
    }
    NumberLine(numbers);
  }
}

// The markers go through Line and are therefore quoted. If the body throws, the closing marker is
// not written. The test spares an empty std::function, whose call would throw.
void TessalyWriter::Block(std::string_view name, const std::function<void()>& write_body) {
  Line({std::string("B_").append(name)});
  if (write_body) write_body();
  Line({std::string("E_").append(name)});
}

void WriteTessalyFile(const std::string& path, const TessalyFrame& frame,
                      const std::function<void(TessalyWriter&)>& write_solution) {
  ReportFailuresAs(mrvErrorFileWrite, [&] {
    TextFileWriter file(path, /*append=*/false);
    TessalyWriter out(file);
    // The header lines bypass the writer but go to the same file object, so they still land
    // between the block's markers.
    out.Block("HEADER", [&] { WriteHeaderLines(file, frame); });
    out.Block("COLHEADER", [&] {
      for (const std::string& name : frame.column_names) out.Line({name});
    });
    out.Block("SOLVESETUP", [&] {
      out.Lines({frame.regression_tolerance, frame.max_iterations, frame.max_unchanged_iterations});
    });
    out.Block("FORMAT", [&] {
      for (std::size_t i = 0; i < frame.columns.size(); ++i) WriteColumnFormat(out);
    });
    out.Block("NOTES",
              [&] { out.Line({"Solved with Morvane version " + std::string(kVersionText)}); });
    out.Block("DATA", [&] {
      out.Block("INPUT", [&] {
        // The number of rows comes before the rows themselves.
        out.Line({frame.columns.at(0).size()});
        out.Rows(frame.columns);
      });
      // Called after the input block is closed and before the data block is, so what it writes
      // lies inside DATA.
      write_solution(out);
    });
    file.Close();
  });
}

}  // namespace morvane::internal
