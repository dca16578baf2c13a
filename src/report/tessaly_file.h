#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

// What the Tessaly solution files of a regression and of a spline share. docs/solution-files.md
// describes the format.
namespace morvane::internal {

struct TessalyVersion {
  std::int32_t major_version = 0;
  std::int32_t minor_version = 0;

  bool operator==(const TessalyVersion&) const = default;
};

inline constexpr TessalyVersion kTessaly71{7, 1};
inline constexpr TessalyVersion kTessaly80{8, 0};

// Throws mrvErrorTSLVersion for any version but these two.
void CheckTessalyVersion(TessalyVersion version);

// One value as the file spells it; its type decides how.
class TessalyItem {
 public:
  // In double quotes. The format has no escapes, so a double quote inside becomes a single one and
  // a line break a blank.
  TessalyItem(std::string_view text);
  TessalyItem(const std::string& text) : TessalyItem(std::string_view(text)) {}
  TessalyItem(const char* text) : TessalyItem(std::string_view(text)) {}

  TessalyItem(double number);
  TessalyItem(bool flag) : spelling_(flag ? "#TRUE#" : "#FALSE#") {}
  template <std::integral Integer>
  TessalyItem(Integer integer) : spelling_(std::to_string(integer)) {}

  const std::string& spelling() const { return spelling_; }

 private:
  std::string spelling_;
};

class TessalyWriter {
 public:
  explicit TessalyWriter(TextFileWriter& file) : file_(file) {}

  // One line, with commas between the items: Line({"Value", 1.5}).
  void Line(std::initializer_list<TessalyItem> items);
  void NumberLine(std::span<const double> numbers);

  // A line for each item: Lines({true, 0, sse}).
  void Lines(std::initializer_list<TessalyItem> items);

  // A line for each row of equally long columns.
  void Rows(const std::vector<std::span<const double>>& columns);

  // "B_<name>", what `write_body` writes if there is one, and "E_<name>".
  void Block(std::string_view name, const std::function<void()>& write_body = {});

 private:
  TextFileWriter& file_;
};

// Everything up to the end of the input block.
struct TessalyFrame {
  TessalyVersion version;

  // What follows "standarddeviation=": "True" or "False" for a regression, "false" for a spline.
  std::string_view standard_deviation;

  // The observations, and a name for each column.
  std::vector<std::string> column_names;
  std::vector<std::span<const double>> columns;

  double regression_tolerance = 0;
  std::int32_t max_iterations = 0;
  std::int32_t max_unchanged_iterations = 0;
};

// Writes a whole file. `write_solution` supplies the rest of the data block: the user-defined block
// and the block of the solution. Every failure, its own too, throws mrvErrorFileWrite and leaves
// what was written.
void WriteTessalyFile(const std::string& path, const TessalyFrame& frame,
                      const std::function<void(TessalyWriter&)>& write_solution);

}  // namespace morvane::internal
