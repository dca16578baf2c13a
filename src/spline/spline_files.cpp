/*
 * Reports on a spline fit in two forms: a log text put together from the few facts that the fit
 * recorded, and a Tessaly file. The log can be made of a failed fit too, while the file needs a
 * solved one. The file's frame carries the observations, and its interpolation block the knots
 * that the curve passes through, which WriteInterpolationClass adds from the callback.
 */
#include "spline/spline_files.h"

#include <algorithm>

#include "platform/checked_arithmetic.h"
#include "platform/text_file.h"
#include "report/log_file.h"

namespace morvane::internal {
namespace {

void WriteInterpolationClass(TessalyWriter& out, const NaturalSpline& spline) {
  constexpr char kTitle[] = "Cubic Spline Interpolation";
  const auto [y_min, y_max] = std::ranges::minmax(spline.y);
  out.Lines({kTitle, "Cubic Spline", 0, false, true, kTitle, spline.x.size()});
  // These rows are knots, not observations: x values of 1, 1, 2 and 3 give four rows in the frame
  // but three here.
  out.Rows({spline.x, spline.y, spline.second_derivatives});
  out.Lines({spline.x.front(), spline.x.back(), y_min, y_max, false, false});
}

}  // namespace

std::string SplineLogText(const SplineFit& fit) {
  if (!fit.log()) return {};
  const SplineLog& log = *fit.log();
  std::string text = LogHeader("CubicSpline", log.started);
  AddLine(text, "Beginning solution for Cubic Spline");
  if (log.averaged_duplicates) AddLine(text, "Averaging duplicate points detected");
  if (!log.outcome.empty()) AddLine(text, log.outcome, kLineBreak);
  return text;
}

void WriteSplineTessalyFile(const std::string& path, TessalyVersion version, const SplineFit& fit) {
  const CheckedArithmetic arithmetic;
  // An unsolved fit throws here, so that error comes before one about the version.
  const NaturalSpline spline = fit.Spline();
  CheckTessalyVersion(version);

  // A spline has no solver settings, but the file must have some.
  const TessalyFrame frame{.version = version,
                           .standard_deviation = "false",
                           .column_names = {"", ""},
                           .columns = {fit.ObservedX(), fit.ObservedY()},
                           .regression_tolerance = 1e-10,
                           .max_iterations = 250,
                           .max_unchanged_iterations = 10};
  WriteTessalyFile(path, frame, [&](TessalyWriter& out) {
    out.Block("USERDEFINED");
    out.Block("INTERPOLATIONCLASS", [&] { WriteInterpolationClass(out, spline); });
  });
}

}  // namespace morvane::internal
