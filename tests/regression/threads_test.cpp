// Separate objects on separate threads share nothing. `./run sanitize` also runs this under
// ThreadSanitizer.

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "support/errors.h"
#include "support/fits.h"

namespace morvane {
namespace {

// Fills `data` with the series x and y that UseTextModel and UseSpline fit later, so it has to run
// before them.
void UseData(DataCollection& data) {
  const ScratchFile file("x,y\n1,2\n2,4\n3,5\n4,4\n5,5\n1 Jan 2000,NA\n");
  data.ImportNamedSeriesFromFile(file.path(), mrvDelimiterComma, ".", "", "NA");
  // FitCollection finds its series by regression key, not by name, so without keys the later fits
  // would have no x and y.
  for (const auto& series : data) series->SetRegressionKey(series->Name());
  data.SortOnSeries("x", mrvSortDescending);
  // NA marks a missing value, which leaves 2, 4, 5, 4 and 5, whose middle value is 4.
  EXPECT_EQ(data.Item("y")->Median(), 4);
  data.Item("x")->SetNumberDisplayFormat("yyyy");
  EXPECT_EQ(data.Item("x")->GetObservationFormatted(0), "1900");
  data.ExportSeriesToFile(file.path(), true, true);
}

// Returns a prediction that depends on the thread's random numbers.
double UseTextModel(const DataCollection& data) {
  ModelDefinition definition;
  definition.SetY("a*x+b+if(x>5,F1,0)");
  // The factor 0 keeps the value that of rnd(1) while gamma, fact and factln are still evaluated.
  definition.SetF1("rnd(1)+0*gamma(fact(3))*factln(x)");
  NonlinearRegression fit;
  fit.DefineUserModelSub(definition);
  fit.FitCollection(data);
  EXPECT_NEAR(ParameterOf(fit, "a").Value(), 0.6, 1e-6);
  EXPECT_NEAR(fit.CalculateIntegral(0, 5), 18.5, 1e-5);
  EXPECT_THAT(LogOf(fit), testing::HasSubstr("Solution complete"));
  EXPECT_ERROR(fit.PredictValue(1e6), mrvErrorEvaluation);
  return fit.PredictValue(6);
}

void UseCatalogs() {
  NonlinearRegression line;
  line.DefineInternalModel(1);
  line.Fit(kLineX, kLineY);
  EXPECT_NEAR(line.SSE(), 2.4, 1e-9);
  // The temporary ScratchFile lives until the end of the statement, so its path holds for the
  // whole call.
  line.SaveTSL(ScratchFile().path(), 8, 0);
  EXPECT_ERROR(line.DefineInternalModel(0), mrvErrorInvalidModelID);

  MultipleNonlinearRegression surface = FittedSurface();
  EXPECT_NEAR(surface.PredictValue({3, 1}), 11, 1e-6);
  surface.DefineInternalModel(225);
  EXPECT_EQ(surface.NumIndependentVariables(), 2);
}

void UseExternalModel() {
  NonlinearRegression fit;
  fit.DefineExternalModel({"a", "b"});
  // The callback captures nothing, so it gives the threads no shared state. The order of `p` is
  // that of the names given above.
  fit.OnEvaluateExternal([](std::span<const double> p, double x, double& result, bool& success) {
    result = p[0] * x + p[1];
    success = true;
  });
  fit.Fit(kLineX, kLineY);
  EXPECT_NEAR(fit.SSE(), 2.4, 1e-9);
}

void UseSpline(const DataCollection& data) {
  CubicSpline spline;
  spline.FitCollection(data);
  // d is the cubic's value at its left knot, here x = 3, where y is 5.
  EXPECT_EQ(spline.GetCubicByValue(3.5)->d(), 5);
  spline.SaveLog(ScratchFile().path());
  // The row whose y is NA adds no knot, so the range ends at 5.
  EXPECT_ERROR(spline.PredictValue(6), mrvErrorSplineRange);
}

TEST(Threads, SeparateObjectsDoNotDisturbEachOther) {
  constexpr int kThreads = 4;
  // Sized before the threads start, so the references they capture stay valid and each thread
  // writes an element of its own.
  std::vector<double> predictions(kThreads);
  // Not a std::latch: that of MinGW-w64 can miss its wake-up and hang.
  std::atomic<int> started = 0;
  std::vector<std::thread> threads;
  for (double& prediction : predictions) {
    threads.emplace_back([&] {
      // Each thread counts itself in and then waits for the rest, so that their work overlaps
      // instead of running one after another.
      for (++started; started < kThreads;) std::this_thread::yield();
      DataCollection data;
      UseData(data);
      prediction = UseTextModel(data);
      UseCatalogs();
      UseExternalModel();
      UseSpline(data);
      EXPECT_GT(GlobalConstants::mrvMajorVersion(), 0);
    });
  }
  // Joining comes before the predictions are read and before the captured locals go out of scope.
  for (std::thread& thread : threads) thread.join();

  // Each thread has its own random sequence, and all are the same.
  EXPECT_THAT(predictions, testing::Each(predictions.front()));
}

}  // namespace
}  // namespace morvane
