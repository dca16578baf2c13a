#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Runs the registered benchmarks and keeps, by name, the seconds of each one's best repetition: a
// busy machine only ever adds time.
class BestTimes : private benchmark::BenchmarkReporter {
 public:
  BestTimes() { benchmark::RunSpecifiedBenchmarks(this); }

  // 0 for a benchmark that was filtered out.
  double operator[](const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }

 private:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      double& best = seconds_.try_emplace(run.run_name.function_name, seconds).first->second;
      best = std::min(best, seconds);
    }
  }

  std::map<std::string, double> seconds_;
};
