/*
 * Turns a solved regression into a Tessaly solution file. The settings and data columns are first
 * gathered in a frame; the shared writer then puts out the frame's blocks and calls back for the
 * user-defined block and the block of the solution. Most values are written without a label, so
 * their order and the split into lines carry their meaning. The columns are borrowed from the
 * result tables, which must stay unchanged until the file is written.
 */
#include "report/regression_tessaly_file.h"

#include <vector>

#include "data/result_tables.h"
#include "numerics/sorting.h"
#include "platform/checked_arithmetic.h"
#include "platform/text.h"
#include "platform/traps.h"

namespace morvane::internal {
namespace {

// The data columns are the first series of the result tables: the variables, y and any deviations.
TessalyFrame MakeFrame(TessalyVersion version, const SolvedRegression& fit) {
  const bool is_weighted = fit.solution.statistics.is_weighted;
  TessalyFrame frame;
  frame.version = version;
  frame.standard_deviation = is_weighted ? "True" : "False";
  frame.regression_tolerance = fit.settings.regression_tolerance;
  frame.max_iterations = fit.settings.max_iterations;
  frame.max_unchanged_iterations = fit.settings.max_unchanged_iterations;
  // Two variables give three columns, x1, x2 and y, or four with the deviations of a weighted fit.
  // Item counts from 1, hence the loop's bounds.
  const std::size_t num_columns = fit.start.model->num_variables + (is_weighted ? 2 : 1);
  for (std::size_t position = 1; position <= num_columns; ++position) {
    const auto series = fit.result_tables.Item(position);
    frame.column_names.push_back(series->Name());
    // A span, not a copy. The local series pointer ends with each pass, so the collection has to
    // keep the observations alive.
    frame.columns.push_back(ObservationsOf(*series));
  }
  return frame;
}

void WriteModelTexts(TessalyWriter& out, const Model& model) {
  for (const std::string& text : model.english_texts) out.Line({text});
  out.Line({model.label});
}

void WriteUserDefined(TessalyWriter& out, const Model& model,
                      const RegressionParameters& parameters) {
  WriteModelTexts(out, model);
  out.Line({"Begin_description"});
  // A description of nothing but spaces writes no line at all between the two markers.
  if (const auto description = TrimSpaces(model.description); !description.empty()) {
    out.Line({description});
  }
  out.Lines({"End_description", parameters.Count()});
  for (const auto& parameter : parameters) out.Line({"Value", parameter->InitialEstimate()});
  // These follow as a group of their own: two parameters give two "Value" lines and then two
  // "Numerical" lines.
  for (std::int32_t i = 0; i < parameters.Count(); ++i) out.Line({"Numerical"});
}

void WriteSummary(TessalyWriter& out, const DataSummary& summary) {
  // The member pointer selects the minima on the first pass and the maxima on the second.
  // Variables ranging over 1 to 5 and 2 to 8 give a line with 1 and 2, then one with 5 and 8.
  for (const auto extreme : {&VariableSummary::min, &VariableSummary::max}) {
    std::vector<double> extremes;
    for (const VariableSummary& x : summary.x) extremes.push_back(x.*extreme);
    out.NumberLine(extremes);
  }
  out.Lines({summary.y_min, summary.y_max});
  for (const VariableSummary& x : summary.x) {
    out.Lines({x.mean, x.std_dev, x.at_y_min, x.at_y_max, x.y_at_min, x.y_at_max});
  }
  out.Lines({summary.y_mean, summary.y_std_dev});
}

void WriteSorted(TessalyWriter& out, std::span<const double> x) {
  const CheckedArithmetic arithmetic;
  // Sorts a copy, because x refers to the observations in the result tables, whose order must
  // stay.
  std::vector<double> sorted(x.begin(), x.end());
  SortValues(sorted, SortOrder::kAscending);
  out.Rows({sorted});
}

void WriteEquationClass(TessalyWriter& out, const SolvedRegression& fit,
                        std::span<const double> first_variable) {
  const Model& model = *fit.start.model;
  const FitStatistics& statistics = fit.solution.statistics;
  const bool is_user_model = model.type == mrvModelUser;

  // A pre-defined model still gets a line here, holding an empty pair of quotes, so that the lines
  // after it keep their places.
  out.Line({is_user_model ? model.description : ""});
  WriteModelTexts(out, model);
  // The types of the literals matter: the flags are spelled #TRUE# or #FALSE#, the last item as
  // the digit 0.
  out.Lines({is_user_model, false, false, false, true, 0});
  out.Lines({statistics.sse, statistics.sse_norm, statistics.sst, statistics.residual_average,
             statistics.residual_sum, statistics.durbin_watson, statistics.r2, statistics.r2_adjust,
             statistics.standard_error, statistics.dof_error, statistics.dof_regression});

  out.Line({fit.parameters.Count()});
  for (const auto& parameter : fit.parameters) {
    out.Line({std::int32_t{parameter->InitialEstimateType()}, parameter->Value(), 1, 1, 1});
  }

  out.Lines({0, statistics.num_observations});
  if (model.dialect == Dialect::kSingleVariable) WriteSorted(out, first_variable);
  WriteSummary(out, fit.start.summary);

  out.Lines({true, fit.parameters.Count()});
  // Dereferenced without a test, so the fit passed in must have a covariance. Only its diagonal is
  // written, one line for each parameter's variance.
  const Matrix& covariance = *fit.solution.covariance;
  for (std::size_t i = 0; i < covariance.rows(); ++i) out.Line({covariance(i, i)});
  out.Line({fit.solution.iterations.count});
}

}  // namespace

void WriteTSLFile(const std::string& path, TessalyVersion version, const SolvedRegression& fit) {
  const CheckedArithmetic arithmetic;
  const Model& model = *fit.start.model;
  // Gathered before the path is opened, so a failure here leaves an existing file as it was. It
  // runs outside the error conversion of WriteTessalyFile and needs its own.
  const TessalyFrame frame =
      ReportFailuresAs(mrvErrorFileWrite, [&] { return MakeFrame(version, fit); });
  WriteTessalyFile(path, frame, [&](TessalyWriter& out) {
    // For a pre-defined model the body writes nothing, but the block's opening and closing lines
    // still appear.
    out.Block("USERDEFINED", [&] {
      if (model.type == mrvModelUser) WriteUserDefined(out, model, fit.parameters);
    });
    out.Block("EQUATIONCLASS", [&] { WriteEquationClass(out, fit, frame.columns[0]); });
  });
}

}  // namespace morvane::internal
