#pragma once

#include <functional>
#include <string>
#include <vector>

struct Contender {
  std::string name;

  // Does the whole job once and returns a figure on which all contenders must agree.
  std::function<double()> run;
};

struct Workload {
  std::string name;
  std::vector<Contender> contenders;  // Morvane, then the peers
};

std::vector<Workload> MakeWorkloads();
