// Shows how time and memory grow with the data: nanoseconds per observation from 10^4 observations
// up to 10^7, or to the number given, and the peak memory of a fit.

#include <morvane/morvane.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "best_times.h"
#include "heap_meter.h"

namespace {

using morvane::DataCollection;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kFewest = 10'000;
constexpr double kMostBytesPerObservation = 80;

// The process id keeps runs at the same time from sharing a file.
const std::string kFile =
    std::filesystem::temp_directory_path() / ("morvane-bench-" + std::to_string(getpid()));

// Ascending x, and a noisy decay y.
DataCollection MakeData(std::size_t count) {
  DataCollection data;
  const auto x = data.AddSeries("x", static_cast<std::int32_t>(count));
  const auto y = data.AddSeries("y", static_cast<std::int32_t>(count));
  // The generator starts from its default seed, so calls with the same count give the same data.
  std::minstd_rand random;
  for (std::size_t i = 0; i < count; ++i) {
    const double at = 10.0 * static_cast<double>(i) / static_cast<double>(count);
    x->AddObservation(at);
    // The noise averages 1, which plays the part of c in the model fitted below, and it keeps y at
    // 0.5 or more, so y can also serve as weights.
    y->AddObservation(5 * std::exp(-0.7 * at) + std::uniform_real_distribution(0.5, 1.5)(random));
  }
  return data;
}

template <typename Work>
double SecondsOf(Work work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// From the first pass's event to the second's.
double SecondsOfAPass(DataCollection& data) {
  morvane::NonlinearRegression fit;
  fit.DefineUserModel("a*exp(-b*x)+c");
  // The gap between the two events leaves out the setup before the first. The callback asks the
  // fit to stop at iteration 2, and `at` throws if there were fewer than two events.
  std::vector<Clock::time_point> times;
  fit.OnIterationComplete([&](std::int32_t iteration, double, bool& abort) {
    times.push_back(Clock::now());
    abort = iteration == 2;
  });
  fit.Fit(data.Item("x")->ExportToArray(), data.Item("y")->ExportToArray());
  return std::chrono::duration<double>(times.at(1) - times.at(0)).count();
}

// Scaling comes before the clock starts. It also sets the order: with ascending x, a factor of 1
// keeps it, -1 reverses it, and 0 makes all values equal.
double SecondsToSort(morvane::DataSeries& series, double factor) {
  series.Multiply(factor);
  return SecondsOf([&] { series.Sort(); });
}

// Each gets fresh data and returns the seconds that count.
const std::pair<std::string, double (*)(DataCollection&)> kOperations[] = {
    {"pass of a fit", SecondsOfAPass},
    {"file import, 2 columns",
     [](DataCollection& data) {
       // The file to import is written outside the timed part.
       data.ExportSeriesToFile(kFile, true);
       return SecondsOf([] { DataCollection().ImportNamedSeriesFromFile(kFile, {}, "."); });
     }},
    {"file export, 2 columns",
     [](DataCollection& data) { return SecondsOf([&] { data.ExportSeriesToFile(kFile); }); }},
    {"append",
     [](DataCollection& data) {
       const auto series = data.AddSeries("z");
       // Read beforehand, so that only the appending is timed.
       const std::int32_t count = data.NumObservationsMax();
       return SecondsOf([&] {
         for (std::int32_t i = 0; i < count; ++i) series->AddObservation(i);
       });
     }},
    {"prune",
     [](DataCollection& data) {
       return SecondsOf([&] { data.Item("y")->Prune(1.2, morvane::mrvLogicalLessThan); });
     }},
    {"aligned prune, 2 columns",
     [](DataCollection& data) {
       return SecondsOf([&] { data.PruneOnSeries("y", 1.2, morvane::mrvLogicalLessThan); });
     }},
    {"transform",
     [](DataCollection& data) {
       return SecondsOf([&] { data.Item("y")->Transform(morvane::mrvTransformSquare); });
     }},
    {"sort, noisy", [](DataCollection& data) { return SecondsToSort(*data.Item("y"), 1); }},
    {"sort, sorted", [](DataCollection& data) { return SecondsToSort(*data.Item("x"), 1); }},
    {"sort, reversed", [](DataCollection& data) { return SecondsToSort(*data.Item("x"), -1); }},
    {"sort, constant", [](DataCollection& data) { return SecondsToSort(*data.Item("x"), 0); }},
};

// Registers one benchmark for each operation and size, runs them through BestTimes, then looks the
// results up by the same names. Sizes go up tenfold, so a `most` of 10^7 gives four columns: 10^4,
// 10^5, 10^6 and 10^7.
void PrintTimes(std::size_t most) {
  for (const auto& [name, operation] : kOperations) {
    for (std::size_t count = kFewest; count <= most; count *= 10) {
      // The benchmark runs only after these loops have ended, so the closure copies the count and
      // the function pointer.
      const auto measure = [count, run = operation](benchmark::State& state) {
        for (auto _ : state) {
          // Made anew because operations such as sort and prune change it. Manual time leaves this
          // work out.
          DataCollection data = MakeData(count);
          // Recorded per observation already: 0.05 s for 10^7 observations becomes 5e-9 and is
          // printed as 5.0.
          state.SetIterationTime(run(data) / static_cast<double>(count));
        }
      };
      benchmark::RegisterBenchmark((name + std::to_string(count)).c_str(), measure)
          ->UseManualTime()
          ->Iterations(1);
    }
  }
  const BestTimes times;
  std::filesystem::remove(kFile);

  std::printf("%-26s", "ns per observation");
  for (std::size_t count = kFewest; count <= most; count *= 10) std::printf("%10zu", count);
  for (const auto& operation : kOperations) {
    std::printf("\n%-26s", operation.first.c_str());
    for (std::size_t count = kFewest; count <= most; count *= 10) {
      std::printf("%10.1f", times[operation.first + std::to_string(count)] * 1e9);
    }
  }
  std::puts("\n");
}

// The worst case: weighted, and while the object still holds the tables of an earlier fit.
bool MemorySuffices(const char* name, morvane::NonlinearRegression& fit, std::size_t count) {
  const DataCollection data = MakeData(count);
  const std::vector<double> x = data.Item("x")->ExportToArray();
  const std::vector<double> y = data.Item("y")->ExportToArray();
  fit.SetMaxIterations(2);
  // x and y exist before the measurement starts, so the figure covers what the fits themselves
  // allocate. At the limit of 80 bytes, 10^7 observations take 800 MB.
  const std::size_t bytes = PeakHeapOf([&] {
    fit.FitWeighted(x, y, y);
    fit.FitWeighted(x, y, y);
  });
  const double per_observation = static_cast<double>(bytes) / static_cast<double>(count);
  std::printf("peak bytes per observation, %-32s %5.1f\n", name, per_observation);
  return fit.IsSolved() && per_observation <= kMostBytesPerObservation;
}

}  // namespace

int main(int argc, char* argv[]) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the benchmark flags it knows, so the first argument left is the largest
  // size.
  const std::size_t most = argc > 1 ? std::stoul(argv[1]) : 10'000'000;
  PrintTimes(most);

  morvane::NonlinearRegression decay;
  decay.DefineUserModel("a*exp(-b*x)+c");
  morvane::NonlinearRegression polynomial;
  polynomial.DefineInternalModel(10);
  // Both are run before the results are combined, so a failure of the first doesn't keep the
  // second line from being printed.
  const bool decay_fits = MemorySuffices("text model of 3 parameters", decay, most);
  const bool polynomial_fits = MemorySuffices("polynomial of 11 parameters", polynomial, most);
  return decay_fits && polynomial_fits ? 0 : 1;
}
