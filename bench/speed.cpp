// Times Morvane and its peers on the same work in the same run, and prints Morvane's time over the
// fastest peer's. It fails only when they disagree on the result.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "best_times.h"
#include "workloads.h"

namespace {

constexpr double kAgreement = 1e-7;

std::string NameOf(const Workload& workload, const Contender& contender) {
  return workload.name + '/' + contender.name;
}

// The first contender is the reference and the test is relative: with a reference of 2, a result
// of 2.0000001 differs by 5e-8 and passes. NaN fails the comparison and so counts as a
// disagreement.
bool AllAgree(const Workload& workload) {
  const double ours = workload.contenders[0].run();
  return std::ranges::all_of(workload.contenders, [&](const Contender& contender) {
    const double theirs = contender.run();
    if (std::abs(theirs / ours - 1) < kAgreement) return true;
    std::printf("%s reaches %.12g, Morvane %.12g\n", NameOf(workload, contender).c_str(), theirs,
                ours);
    return false;
  });
}

void PrintRow(const Workload& workload, const BestTimes& times) {
  const auto time_of = [&](const Contender& contender) {
    return times[NameOf(workload, contender)];
  };
  // A benchmark that was filtered out has time 0, so such a peer comes out as the fastest and the
  // check below drops the row. A ratio is thus printed only when all contenders ran.
  const Contender& peer =
      *std::ranges::min_element(std::span(workload.contenders).subspan(1), {}, time_of);
  const double ours = time_of(workload.contenders[0]);
  if (ours == 0 || time_of(peer) == 0) return;
  std::printf("%-36s %10.4f %10.4f  %-9s %5.2f\n", workload.name.c_str(), ours * 1e3,
              time_of(peer) * 1e3, peer.name.c_str(), ours / time_of(peer));
}

}  // namespace

int main(int argc, char* argv[]) {
  benchmark::Initialize(&argc, argv);
  const std::vector<Workload> workloads = MakeWorkloads();
  // Checked before any timing, and it stops at the first workload that disagrees.
  if (!std::ranges::all_of(workloads, AllAgree)) return 1;

  // The registered lambdas refer to these contenders, so `workloads` must stay in place until
  // BestTimes has run them.
  for (const Workload& workload : workloads) {
    for (const Contender& contender : workload.contenders) {
      benchmark::RegisterBenchmark(NameOf(workload, contender).c_str(),
                                   [&](benchmark::State& state) {
                                     for (auto _ : state) benchmark::DoNotOptimize(contender.run());
                                   });
    }
  }
  const BestTimes times;
  std::printf("%-36s %10s %10s  %-9s %5s\n", "workload", "Morvane ms", "peer ms", "peer", "ratio");
  for (const Workload& workload : workloads) PrintRow(workload, times);
}
