/*
 * Runs the same fits and splines through cminpack, GSL and muParser. The two hand-written fits
 * pass a Context through the library's void pointer to callbacks that forward to the model's
 * residuals and Jacobian. The muParser fit has no derivatives, so it goes through lmdif1, which
 * estimates them from differences. The two Make functions do their setup once and return a closure
 * for the repeated work, while the others set up and release everything in each call.
 */
#include "peers.h"

#include <cminpack.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_spline.h>
#include <muParser.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// The square root of the machine's precision. Morvane goes on to a relative change of 1e-12.
constexpr double kTolerance = 1.5e-8;
constexpr std::size_t kMaxIterations = 250;

struct Context {
  const Problem& problem;
  const HandWrittenModel& model;
};

double SumOfSquares(std::span<const double> values) {
  return std::inner_product(values.begin(), values.end(), values.begin(), 0.0);
}

// Not zeroed, which the peers have no need of.
auto WorkSpace(int size) { return std::make_unique_for_overwrite<double[]>(size); }

// The parser holds the addresses of `x` and of the elements of `parameters`, so once the variables
// are defined this object must stay where it is and the vector must not be resized.
struct ParsedModel {
  const Problem* problem = nullptr;
  mu::Parser parser;
  std::vector<double> parameters;
  double x = 0;
};

int ParsedResiduals(void* data, int rows, int count, const double* parameters, double* out, int) {
  auto& model = *static_cast<ParsedModel*>(data);
  // Writing into the existing elements is what hands the new values to the parser, which reads its
  // variables through their addresses in Eval.
  std::copy_n(parameters, count, model.parameters.begin());
  for (int row = 0; row < rows; ++row) {
    model.x = model.problem->x[row];
    out[row] = model.parser.Eval() - model.problem->y[row];
  }
  return 0;
}

}  // namespace

double FitWithMinpack(const Problem& problem, const HandWrittenModel& model) {
  const auto callback = [](void* data, int, int, const double* parameters, double* residuals,
                           double* jacobian, int stride, int request) {
    const auto& context = *static_cast<Context*>(data);
    // MINPACK asks for one thing per call: request 1 for the residuals, 2 for the Jacobian, which
    // it stores by column. Element (i, k) is thus at i + k * stride: with 100 rows, the second
    // parameter's derivatives start at 100.
    if (request == 1) context.model.residuals(context.problem, parameters, residuals);
    if (request == 2) context.model.jacobian(context.problem, parameters, jacobian, 1, stride);
    return 0;
  };
  Context context{problem, model};
  std::vector<double> parameters = problem.start;
  const int rows = static_cast<int>(problem.y.size());
  const int count = static_cast<int>(parameters.size());
  const int work_size = 5 * count + rows;
  const auto residuals = WorkSpace(rows);
  std::vector<int> pivots(count);
  // The temporary work spaces live until the end of this full expression, hence for the whole
  // call.
  lmder1(callback, &context, rows, count, parameters.data(), residuals.get(),
         WorkSpace(rows * count).get(), rows, kTolerance, pivots.data(), WorkSpace(work_size).get(),
         work_size);
  return SumOfSquares({residuals.get(), problem.y.size()});
}

double FitWithGsl(const Problem& problem, const HandWrittenModel& model) {
  Context whole{problem, model};
  gsl_multifit_nlinear_fdf functions{};
  functions.n = problem.y.size();
  functions.p = problem.start.size();
  functions.params = &whole;
  functions.f = [](const gsl_vector* parameters, void* data, gsl_vector* out) -> int {
    const auto& context = *static_cast<Context*>(data);
    context.model.residuals(context.problem, parameters->data, out->data);
    return GSL_SUCCESS;
  };
  functions.df = [](const gsl_vector* parameters, void* data, gsl_matrix* out) -> int {
    const auto& context = *static_cast<Context*>(data);
    // GSL stores matrices by row, `tda` elements apart, so the strides swap roles compared with
    // MINPACK.
    context.model.jacobian(context.problem, parameters->data, out->data, out->tda, 1);
    return GSL_SUCCESS;
  };

  const gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
  auto* work =
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, functions.n, functions.p);
  const auto start = gsl_vector_const_view_array(problem.start.data(), functions.p);
  gsl_multifit_nlinear_init(&start.vector, &functions, work);
  int reason = 0;
  gsl_multifit_nlinear_driver(kMaxIterations, kTolerance, kTolerance, kTolerance, nullptr, nullptr,
                              &reason, work);
  // The residual vector belongs to `work`, so the sum must be taken before the free.
  const double sum = SumOfSquares({gsl_multifit_nlinear_residual(work)->data, functions.n});
  gsl_multifit_nlinear_free(work);
  return sum;
}

std::function<double()> MakeMuParserFit(const Problem& problem, const std::string& text) {
  // std::function needs a copyable closure, and its copies share this one model, so the addresses
  // given to DefineVar stay valid. `problem` is held by reference and must outlive the returned
  // function.
  const auto model = std::make_shared<ParsedModel>();
  model->problem = &problem;
  model->parameters = problem.start;
  model->parser.DefineVar("x", &model->x);
  char name = 'a';
  // Names follow the order of `start`: with three parameters, a, b and c are elements 0, 1 and 2.
  for (double& parameter : model->parameters) model->parser.DefineVar({name++}, &parameter);
  model->parser.SetExpr(text);

  return [model, &problem] {
    std::vector<double> parameters = problem.start;
    const int rows = static_cast<int>(problem.y.size());
    const int count = static_cast<int>(parameters.size());
    const int work_size = rows * count + 5 * count + rows;
    const auto residuals = WorkSpace(rows);
    std::vector<int> pivots(count);
    lmdif1(ParsedResiduals, model.get(), rows, count, parameters.data(), residuals.get(),
           kTolerance, pivots.data(), WorkSpace(work_size).get(), work_size);
    return SumOfSquares({residuals.get(), problem.y.size()});
  };
}

std::vector<double> InterpolateWithGsl(std::span<const double> x, std::span<const double> y,
                                       std::span<const double> queries) {
  gsl_spline* spline = gsl_spline_alloc(gsl_interp_cspline, x.size());
  // The accelerator remembers the last interval found, which spares a search when the next query
  // falls in it.
  gsl_interp_accel* accelerator = gsl_interp_accel_alloc();
  gsl_spline_init(spline, x.data(), y.data(), x.size());
  std::vector<double> values(queries.size());
  std::ranges::transform(queries, values.begin(),
                         [&](double query) { return gsl_spline_eval(spline, query, accelerator); });
  gsl_interp_accel_free(accelerator);
  gsl_spline_free(spline);
  return values;
}

std::function<double()> MakeGslSplineIntegral(std::span<const double> x,
                                              std::span<const double> y) {
  const std::shared_ptr<gsl_spline> spline(gsl_spline_alloc(gsl_interp_cspline, x.size()),
                                           gsl_spline_free);
  const std::shared_ptr<gsl_interp_accel> accelerator(gsl_interp_accel_alloc(),
                                                      gsl_interp_accel_free);
  gsl_spline_init(spline.get(), x.data(), y.data(), x.size());
  // GSL has copied the knots by now, so the closure needs only the two bounds and not the spans.
  return [spline, accelerator, lower_bound = x.front(), upper_bound = x.back()] {
    return gsl_spline_eval_integ(spline.get(), lower_bound, upper_bound, accelerator.get());
  };
}
