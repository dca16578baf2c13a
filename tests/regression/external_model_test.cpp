/*
 * Fits models that are computed by handlers of the caller instead of from text. The fit passes the
 * current parameters and x to the value handler and, if the definition asks for it, to a
 * derivative handler as well; both report through the success flag. The tests record the order of
 * calls and let handlers spoil their arguments, replace themselves or destroy the object that is
 * calling them.
 */
#include <gmock/gmock.h>

#include <memory>

#include "support/errors.h"
#include "support/fits.h"

namespace morvane {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

// Parameters arrive in the order of the defined names, here slope and then offset.
void EvaluateLine(std::span<const double> parameters, double x, double& result, bool& success) {
  result = parameters[0] * x + parameters[1];
  success = true;
}

TEST(ExternalModel, IsAskedForEachValueAndThenItsDerivatives) {
  NonlinearRegression fit;
  fit.DefineExternalModel({"slope", "offset"}, true);
  std::string events;
  fit.OnEvaluateExternal([&](auto parameters, double x, double& result, bool& success) {
    events += 'v' + std::to_string(static_cast<int>(x));
    EvaluateLine(parameters, x, result, success);
  });
  // One derivative per parameter, in the order of the names: x for the slope and 1 for the offset.
  fit.OnDerivativeExternal([&](auto, double x, std::span<double> derivatives, bool& success) {
    events += 'd';
    derivatives[0] = x;
    derivatives[1] = 1;
    success = true;
  });
  fit.OnIterationComplete([&](std::int32_t, double, bool&) { events += '!'; });

  // The start is exact, and still every pass is made: the first, two trials and the statistics.
  fit.Fit({1, 2, 3}, {2, 3, 4});
  // Each pass takes a point's derivatives right after its value; the last pass, for the
  // statistics, needs values alone.
  EXPECT_EQ(events,
            "v1dv2dv3d"
            "v1dv2dv3d"
            "v1dv2dv3d!"
            "v1v2v3");
}

TEST(ExternalModel, CallsOnlyTheHandlersOfItsForm) {
  NonlinearRegression fit;
  fit.OnEvaluateExternal(EvaluateLine);
  fit.DefineExternalModel({"slope", "offset"});
  fit.Fit(kLineX, kLineY);
  EXPECT_NEAR(ParameterOf(fit, "slope").Value(), 0.6, 1e-8);

  // The Alt definition looks for an Alt handler and finds none, although the plain one is still
  // set. The fit then fails at its first point and leaves the message in LastSolveError without
  // throwing.
  fit.DefineExternalModelAlt(std::vector{"slope", "offset"});
  fit.Fit(kLineX, kLineY);
  EXPECT_EQ(fit.LastSolveError(), "Error evaluating the function at X = 1");
}

TEST(ExternalModel, MayDoAsItLikesWithItsVariants) {
  MultipleNonlinearRegression fit;
  fit.DefineExternalModelAlt(2, std::vector{"a"}, true);
  fit.OnEvaluateExternalAlt([](Variant& parameters, Variant& x, double& result, bool& success) {
    const double x1 = x.AsArray()(0).ToDouble();
    result = x1 * x1 + parameters.AsArray()(0).ToDouble() * x.AsArray()(1).ToDouble();
    // Overwriting the arguments must change neither the fit's parameters nor its data, so the next
    // call has to get fresh ones.
    parameters = "spoilt";
    x = std::vector<double>();
    success = true;
  });
  fit.OnDerivativeExternalAlt([](Variant&, Variant& x, Variant& derivatives, bool& success) {
    // The model has one parameter, so the first element is converted from text and the second is
    // never converted.
    derivatives = std::vector<Variant>{x.AsArray()(1).ToText(), "unread"};
    success = true;
  });
  fit.Fit(kSurfaceX, kSurfaceY);
  EXPECT_NEAR(ParameterOf(fit, 1).Value(), 2, 1e-10);

  // Claiming success with an empty array still counts as a failed derivative, reported for the
  // first point.
  fit.OnDerivativeExternalAlt([](Variant&, Variant&, Variant& derivatives, bool& success) {
    derivatives = std::vector<double>();
    success = true;
  });
  fit.Fit(kSurfaceX, kSurfaceY);
  EXPECT_EQ(fit.LastSolveError(),
            "Error taking parameter derivatives at the following X values:X1 = 1X2 = 1");
}

TEST(ExternalModel, MayRedefineOrReleaseTheObjectUnderACall) {
  for (const bool release : {false, true}) {
    auto fit = std::make_unique<NonlinearRegression>();
    fit->DefineExternalModel({"slope", "offset"});
    fit->OnEvaluateExternal(EvaluateLine);
    fit->Fit(kLineX, kLineY);

    // The call in progress must finish with the parameters it started with. The refit below gives
    // a = 1, so a mix-up would show as 0 and 10 instead of 2.2 and 8.2.
    fit->OnEvaluateExternal([&](auto parameters, double x, double& result, bool& success) {
      // The replaced lambda goes on using its captures, so it must stay alive until it returns.
      // The value at 10 is then left to EvaluateLine; a second run of this lambda would use a
      // released fit.
      fit->OnEvaluateExternal(EvaluateLine);
      fit->DefineUserModel("a*x");
      fit->Fit(kLineX, kLineX);
      if (release) fit.reset();
      EvaluateLine(parameters, x, result, success);
    });
    EXPECT_THAT(fit->PredictArray({0, 10}), Pointwise(DoubleNear(1e-7), {2.2, 8.2}));
  }

  auto fit = std::make_unique<NonlinearRegression>(Defined("a*x+b"));
  const auto slope = fit->RegressionParameters()->Item("a");
  // The object goes away in the middle of its own fit, and the parameter held outside must still
  // receive the final value.
  fit->OnIterationComplete([&](std::int32_t, double, bool&) { fit.reset(); });
  fit->Fit(kLineX, kLineY);
  EXPECT_NEAR(slope->Value(), 0.6, 1e-8);
}

}  // namespace
}  // namespace morvane
