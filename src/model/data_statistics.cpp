/*
 * Finds the data statistic that a word of model text names, and later reads its value from a
 * summary. FindDataStatistic matches the word against a table of heads and tails and gives back a
 * reading function with the position of a variable. No data is needed until ValueIn calls that
 * function, so one compiled model can serve many data sets.
 */
#include "model/data_statistics.h"

#include <cmath>

#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

// The field is a template argument, so each instance is a plain function that fits
// DataStatistic::read. at() throws when the summary has no such variable.
template <double VariableSummary::*member>
double OfVariable(const DataSummary& summary, std::size_t variable) {
  return summary.x.at(variable).*member;
}

template <double DataSummary::*member>
double OfY(const DataSummary& summary, std::size_t) {
  return summary.*member;
}

double VariableRange(const DataSummary& summary, std::size_t variable) {
  return std::abs(summary.x.at(variable).max - summary.x.at(variable).min);
}

double YRange(const DataSummary& summary, std::size_t) {
  return std::abs(summary.y_max - summary.y_min);
}

// In a multi-variable model the variable's digit stands between the head and the tail of a name.
struct Entry {
  std::string_view head;
  std::string_view tail;
  decltype(DataStatistic::read) read;
};

constexpr Entry kStatistics[] = {
    {"x", "min", OfVariable<&VariableSummary::min>},
    {"x", "max", OfVariable<&VariableSummary::max>},
    {"x", "mean", OfVariable<&VariableSummary::mean>},
    {"x", "std", OfVariable<&VariableSummary::std_dev>},
    {"x", "atymin", OfVariable<&VariableSummary::at_y_min>},
    {"x", "atymax", OfVariable<&VariableSummary::at_y_max>},
    {"x", "range", VariableRange},
    {"yatx", "min", OfVariable<&VariableSummary::y_at_min>},
    {"yatx", "max", OfVariable<&VariableSummary::y_at_max>},
    {"ymin", "", OfY<&DataSummary::y_min>},
    {"ymax", "", OfY<&DataSummary::y_max>},
    {"ymean", "", OfY<&DataSummary::y_mean>},
    {"ystd", "", OfY<&DataSummary::y_std_dev>},
    {"yrange", "", YRange},
};

}  // namespace

double DataStatistic::ValueIn(const DataSummary& summary) const {
  return FaultUnlessFinite(read(summary, variable), kInvalidOperation);
}

std::optional<DataStatistic> FindDataStatistic(std::string_view name, Dialect dialect) {
  for (const Entry& entry : kStatistics) {
    if (!name.starts_with(entry.head)) continue;
    const std::string_view rest = name.substr(entry.head.size());
    // The y statistics have no tail and take no digit in either dialect. Otherwise exactly one
    // digit is allowed: yatx2min gives variable 1, counted from 0, while x10min leaves "0min"
    // after the digit and matches nothing.
    if (dialect == Dialect::kSingleVariable || entry.tail.empty()) {
      if (rest == entry.tail) return DataStatistic{entry.read, 0};
    } else if (!rest.empty() && rest[0] >= '1' && rest[0] <= '9' && rest.substr(1) == entry.tail) {
      return DataStatistic{entry.read, static_cast<std::size_t>(rest[0] - '1')};
    }
  }
  return std::nullopt;
}

}  // namespace morvane::internal
