// Fits each of NIST's Statistical Reference Datasets for nonlinear regression in a folder, as a
// text model from both starting points, and prints how many digits agree with the certified values.

#include <morvane/morvane.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Lines count from 1; those before this one are header text, searched for the model and the
// parameters.
constexpr int kFirstDataLine = 61;
// Caps the score, as an exact match would have infinitely many digits.
constexpr double kCertifiedDigits = 11;
// Applies to the parameter values only; the digits of the standard errors are printed but decide
// nothing.
constexpr double kRequiredDigits = 4;

// From the first starting point of these, the Levenberg-Marquardt method does not find the minimum.
const std::set<std::string> kBeyondReach = {"BoxBOD", "MGH10", "MGH17"};

struct Parameter {
  std::string name;
  std::array<double, 2> starts{};
  double value = 0;
  double standard_error = 0;
};

struct Problem {
  std::string model;
  bool fits_log_y = false;
  std::vector<Parameter> parameters;
  std::vector<std::vector<double>> rows;  // y, then the variables
};

// The header gives the model as in "y = b1*(1-exp[-b2*x**2]) + e", over one or more lines.
void ReadModel(const std::string& header, Problem& problem) {
  std::smatch match;
  // [^=] lets the formula run over line ends but not past another equals sign, and the "+ e"
  // closes it. The example above becomes b1*(1-exp(-b2*x^2)).
  std::regex_search(header, match, std::regex(R"(\n *(y|log\[y\]) *=([^=]*?)\+ *e\s)"));
  problem.fits_log_y = match[1] != "y";
  problem.model = std::regex_replace(match[2].str(), std::regex(R"(\*\*)"), "^");
  std::ranges::replace(problem.model, '[', '(');
  std::ranges::replace(problem.model, ']', ')');
}

Problem ReadProblem(const std::filesystem::path& path) {
  Problem problem;
  std::ifstream file(path);
  std::string header;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    std::istringstream fields(line);
    if (number >= kFirstDataLine) {
      std::vector<double> row;
      for (double value = 0; fields >> value;) row.push_back(value);
      if (!row.empty()) problem.rows.push_back(row);
      continue;
    }
    // getline drops the newline, which the pattern in ReadModel needs to find the start of a line.
    header += line + '\n';
    Parameter p;
    char equals = 0;
    // Only a line that begins with a name, a single character and four numbers passes, which picks
    // the parameters out of the header.
    if (fields >> p.name >> equals >> p.starts[0] >> p.starts[1] >> p.value >> p.standard_error) {
      problem.parameters.push_back(p);
    }
  }
  ReadModel(header, problem);
  return problem;
}

double CorrectDigits(double value, double certified) {
  // A relative error of 1e-4 counts as 4 digits. An exact match gives infinity, cut to 11, and an
  // error above 100 per cent a negative number, raised to 0.
  return std::clamp(-std::log10(std::abs(value / certified - 1)), 0.0, kCertifiedDigits);
}

// The digits are those of the worst parameter.
struct Run {
  double value_digits = 0;
  double error_digits = 0;
  std::string remark;
};

Run Fit(morvane::Regression& fit, const Problem& problem, std::size_t start) {
  const std::size_t num_variables = problem.rows.at(0).size() - 1;
  auto x = num_variables == 1 ? morvane::Array<double>(problem.rows.size())
                              : morvane::Array<double>(problem.rows.size(), num_variables);
  std::vector<double> y;
  for (const std::vector<double>& row : problem.rows) {
    // Elements are stored column by column. y.size() is the index of the current row, so y must
    // grow after this loop, not before it.
    for (std::size_t k = 0; k < num_variables; ++k)
      x.data()[k * x.rows() + y.size()] = row.at(k + 1);
    y.push_back(problem.fits_log_y ? std::log(row[0]) : row[0]);
  }

  // The model comes first, since its text is what names the parameters looked up below.
  fit.DefineUserModel(problem.model);
  fit.SetMaxIterations(10000);
  for (const Parameter& parameter : problem.parameters) {
    fit.RegressionParameters()->Item(parameter.name)->SetInitialEstimate(parameter.starts[start]);
  }
  fit.Fit(x, y);
  // Without a solution both scores are 0, so the run falls short of the required digits.
  if (!fit.IsSolved()) return {0, 0, fit.LastSolveError()};

  // Both scores start at the cap and can only fall, down to the worst parameter.
  Run run{kCertifiedDigits, kCertifiedDigits, std::to_string(fit.NumIterations()) + " iterations"};
  for (const Parameter& certified : problem.parameters) {
    const auto found = fit.RegressionParameters()->Item(certified.name);
    run.value_digits = std::min(run.value_digits, CorrectDigits(found->Value(), certified.value));
    run.error_digits =
        std::min(run.error_digits, CorrectDigits(found->StandardError(), certified.standard_error));
  }
  return run;
}

Run Fit(const Problem& problem, std::size_t start) {
  morvane::NonlinearRegression curve;
  morvane::MultipleNonlinearRegression surface;
  return problem.rows.at(0).size() == 2 ? Fit(curve, problem, start) : Fit(surface, problem, start);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The set sorts the paths, since a directory is listed in no fixed order.
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(argc > 1 ? argv[1] : ".")) {
    if (entry.path().extension() == ".dat") files.insert(entry.path());
  }

  int reached = 0;
  int missed = 0;
  double total_digits = 0;
  std::puts("problem     start  parameters  std. errors");
  for (const std::filesystem::path& file : files) {
    const std::string name = file.stem().string();
    const Problem problem = ReadProblem(file);
    for (const std::size_t start : {0, 1}) {
      Run run = Fit(problem, start);
      if (run.value_digits >= kRequiredDigits) {
        ++reached;
        total_digits += run.value_digits;
      } else if (start == 0 && kBeyondReach.contains(name)) {
        // A known failure counts as neither reached nor missed, but only from the first start;
        // from the second it is a miss like any other.
        run.remark = "known to fail: " + run.remark;
      } else {
        ++missed;
        run.remark = "FAILED: " + run.remark;
      }
      std::printf("%-11s %5d %11.1f %12.1f  %s\n", name.c_str(), static_cast<int>(start + 1),
                  run.value_digits, run.error_digits, run.remark.c_str());
    }
  }
  // Only runs that reach the limit add to the total, so the average is theirs; max avoids 0/0 when
  // there are none.
  std::printf("%d of %d runs reach %.0f digits, with %.1f on average.\n", reached,
              static_cast<int>(2 * files.size()), kRequiredDigits,
              total_digits / std::max(reached, 1));
  // A folder without data files fails too, so a wrong path cannot pass for success.
  return reached > 0 && missed == 0 ? 0 : 1;
}
