// The catalog of MultipleNonlinearRegression:
//
//      1 to    3  products of powers of two variables
//      4 to  224  a polynomial in x1 plus a polynomial in x2
//    225 to  242  Taylor series in two variables
//   1000 to 5702  linear and exponential models of 3 to 50 variables

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/entry.h"
#include "catalog/linear_form.h"
#include "catalog/named_form.h"
#include "catalog/terms.h"

namespace morvane::internal {
namespace {

// Each product is formed from the left, as its equation writes it: a*x1^b can overflow where the
// whole product would not, and x1^b*x2^c where a*x1^b*x2^c would not.
std::optional<CatalogEntry> FindPowerModel(std::int32_t model_id) {
  constexpr std::string_view kDescription = "Three Parameter Power";
  switch (model_id) {
    case 1:
      return Named(
          "a*x1^b*x2^c", kDescription,
          [](Base x1, Base x2, double a, double b, double c) {
            const double x1_b = Pow(x1, b);
            const double x2_c = Pow(x2, c);
            return Point{a * x1_b * x2_c, [=] {
                           const double powers = x2_c * x1_b;
                           return Row(powers, powers * Log(x1) * a, powers * Log(x2) * a);
                         }};
          },
          [](double x1, double x2, double y) { return LinearIn(Log(y), Row(1, Log(x1), Log(x2))); },
          Exponentiate<0>);

    case 2:
      return Named(
          "a*b^x1*x2^c", kDescription,
          [](double x1, Base x2, double a, Base b, double c) {
            const double b_x1 = Pow(b, x1);
            const double x2_c = Pow(x2, c);
            return Point{a * b_x1 * x2_c, [=] {
                           const double powers = x2_c * b_x1;
                           return Row(powers, powers * a * x1 / b, powers * Log(x2) * a);
                         }};
          },
          [](double x1, double x2, double y) { return LinearIn(Log(y), Row(1, x1, Log(x2))); },
          Exponentiate<0, 1>);

    case 3:
      return Named(
          "a*x1^b*c^x2", kDescription,
          [](Base x1, double x2, double a, double b, Base c) {
            const double x1_b = Pow(x1, b);
            const double c_x2 = Pow(c, x2);
            return Point{a * x1_b * c_x2, [=] {
                           const double powers = c_x2 * x1_b;
                           return Row(powers, powers * a * Log(x1), powers * a * x2 / c);
                         }};
          },
          [](double x1, double x2, double y) { return LinearIn(Log(y), Row(1, Log(x1), x2)); },
          Exponentiate<0, 2>);

    default:
      return std::nullopt;
  }
}

// A variable enters a polynomial or a Taylor series in one of these ways.
constexpr Factor kInverseX = kX.To(-1);
constexpr std::array<Factor, 3> kArguments = {kX, kLogX, kInverseX};

std::string Describe(const std::vector<Term>& terms, std::string_view kind) {
  constexpr std::size_t kFewest = 3;
  constexpr std::string_view kCounts[] = {"Three", "Four", "Five", "Six",   "Seven",
                                          "Eight", "Nine", "Ten",  "Eleven"};
  return std::string(kCounts[terms.size() - kFewest]).append(" Parameter ").append(kind);
}

struct PolynomialPair {
  Factor first;
  std::size_t first_degree;
  Factor second;
  std::size_t second_degree;

  friend bool operator==(const PolynomialPair&, const PolynomialPair&) = default;
};

constexpr std::int32_t kFirstPairId = 4;

// In the order of their ModelIDs, which hosts have stored, so the irregularities stay: four pairs
// are missing, and the one that the rule puts at 84 stands at 87.
std::vector<PolynomialPair> ListPolynomialPairs() {
  constexpr std::size_t kMaxDegree = 5;
  constexpr PolynomialPair kMissing[] = {
      {kLogX, 4, kLogX, 1}, {kInverseX, 4, kX, 1}, {kInverseX, 4, kX, 2}, {kInverseX, 2, kX, 5}};

  std::vector<PolynomialPair> pairs;
  for (std::size_t total = 2; total <= 2 * kMaxDegree; ++total) {
    for (const Factor& first : kArguments) {
      for (std::size_t degree = 1; degree < total; ++degree) {
        if (degree > kMaxDegree || total - degree > kMaxDegree) continue;
        for (const Factor& second : kArguments)
          pairs.push_back({first, degree, second, total - degree});
      }
    }
  }
  for (const PolynomialPair& missing : kMissing) std::erase(pairs, missing);
  const auto at = [&](std::int32_t model_id) { return pairs.begin() + (model_id - kFirstPairId); };
  std::rotate(at(84), at(85), at(88));
  return pairs;
}

CatalogEntry PolynomialPairModel(std::size_t index) {
  const PolynomialPair pair = ListPolynomialPairs()[index];
  std::vector<Term> terms = {kConstant};
  AppendPowers(pair.first.Of(0), pair.first_degree, terms);
  AppendPowers(pair.second.Of(1), pair.second_degree, terms);
  return SumModel(terms, Describe(terms, "Polynomial"));
}

constexpr std::int32_t kFirstTaylorId = 225;
constexpr std::int32_t kLastTaylorId = 242;

// Nine quadratics, then nine cubics. The argument of x1 changes fastest.
CatalogEntry TaylorModel(std::size_t index) {
  constexpr std::size_t kWays = kArguments.size();
  const Factor u = kArguments[index % kWays].Of(0);
  const Factor v = kArguments[index / kWays % kWays].Of(1);
  std::vector<Term> terms = {kConstant, {u}, {v}, {u.To(2)}, {v.To(2)}, {u, v}};
  if (index >= kWays * kWays) {
    terms.insert(terms.end(), {{u.To(3)}, {v.To(3)}, {u, v.To(2)}, {u.To(2), v}});
  }
  return SumModel(terms, Describe(terms, "Taylor Series Polynomial"));
}

// The ModelID is 100 * (variables + 7) + member.
std::optional<CatalogEntry> FindManyVariableModel(std::int32_t model_id) {
  enum Member { kThroughOrigin, kWithConstant, kExponential };
  constexpr std::int32_t kFewest = 3;
  constexpr std::int32_t kMost = 50;

  const std::int32_t variables = model_id / 100 - 7;
  const std::int32_t member = model_id % 100;
  if (variables < kFewest || variables > kMost || member > kExponential) {
    return std::nullopt;
  }

  std::vector<Term> terms(static_cast<std::size_t>(variables));
  for (std::size_t variable = 0; variable < terms.size(); ++variable)
    terms[variable] = {kX.Of(variable)};
  if (member != kThroughOrigin) terms.push_back(kConstant);

  const std::string count = std::to_string(terms.size());
  return member == kExponential
             ? ExponentialModel(terms, count + " Parameter Exponential Polynomial")
             : SumModel(terms, count + " Parameter Polynomial");
}

}  // namespace

std::optional<CatalogEntry> FindMultiVariableModel(std::int32_t model_id) {
  if (model_id < kFirstPairId) return FindPowerModel(model_id);
  if (model_id < kFirstTaylorId)
    return PolynomialPairModel(static_cast<std::size_t>(model_id - kFirstPairId));
  if (model_id <= kLastTaylorId)
    return TaylorModel(static_cast<std::size_t>(model_id - kFirstTaylorId));
  return FindManyVariableModel(model_id);
}

}  // namespace morvane::internal
