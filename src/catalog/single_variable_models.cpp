// The catalog of NonlinearRegression:
//
//    1 to  10  polynomials in x
//   11 to  25  polynomials in log(x), 1/x and 1/log(x)
//   26 to  74  the named models
//   75 to 298  a constant and one or two of 21 terms

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/entry.h"
#include "catalog/linear_form.h"
#include "catalog/terms.h"

namespace morvane::internal {
namespace {

// A run of consecutive ids, one for each degree: first_id has degree 1 and first_id + max_degree -
// 1 has the highest.
struct PolynomialFamily {
  std::int32_t first_id;
  std::int32_t max_degree;
  Factor argument;
  PowerOrder order;
  std::string_view description;
  std::string_view label;
};

constexpr PolynomialFamily kPolynomialFamilies[] = {
    {1, kMaxPolynomialDegree, kX, PowerOrder::kFalling, "Polynomial", "polynomial"},
    {11, 5, kLogX, PowerOrder::kRising, "Logarithm", "logarithm"},
    {16, 5, kX.To(-1), PowerOrder::kRising, "Inverse Polynomial", "inverse polynomial"},
    {21, 5, kLogX.To(-1), PowerOrder::kRising, "Inverse Logarithm", "inverse logarithm"}};

std::optional<CatalogEntry> FindPolynomial(std::int32_t model_id) {
  // Indexed by degree - 1 without a further check, so no family may have a max_degree above 10.
  constexpr std::string_view kOrdinals[] = {"First", "Second",  "Third",  "Fourth", "Fifth",
                                            "Sixth", "Seventh", "Eighth", "Ninth",  "Tenth"};
  // Entries with a lower id, 1 to 5, keep the label that PolynomialModel gave them.
  constexpr std::int32_t kFirstLabelledId = 6;
  constexpr std::int32_t kHyperbolaId = 16;

  for (const PolynomialFamily& family : kPolynomialFamilies) {
    // The end is exclusive. Id 13 belongs to the family that starts at 11: 13 - 11 + 1 is degree
    // 3, so the entry is described as "Third Order Logarithm".
    if (model_id < family.first_id || model_id >= family.first_id + family.max_degree) continue;
    const auto degree = static_cast<std::size_t>(model_id - family.first_id) + 1;
    const std::string ordinal(kOrdinals[degree - 1]);
    CatalogEntry entry = PolynomialModel(family.argument, degree, family.order,
                                         (ordinal + " Order ").append(family.description));
    if (model_id == kHyperbolaId) entry.description += " (Hyperbolic)";
    if (model_id >= kFirstLabelledId) entry.label = (ordinal + " order ").append(family.label);
    return entry;
  }
  return std::nullopt;
}

constexpr std::int32_t kFirstCombinationId = 75;

// The order is part of the numbering, because FindCombination gives out ids by counting through
// this table. Moving, adding or removing a term renumbers the models behind it.
constexpr auto kCombinationTerms = std::to_array<Term>({
    {kX},
    {kX, kLogX},
    {kX.To(1.5)},
    {kX.To(2)},
    {kX.To(2), kLogX},
    {kX.To(2.5)},
    {kX.To(3)},
    {Factor{Transform::kExp}},
    {kX.To(0.5), kLogX},
    {kLogX.To(2)},
    {kX, kLogX.To(-1)},
    {kX.To(0.5)},
    {kLogX},
    {kLogX.To(-1)},
    {kX.To(-0.5)},
    {kLogX, kX.To(-1)},
    {kX.To(-1)},
    {kX.To(-1.5)},
    {kLogX, kX.To(-2)},
    {kX.To(-2)},
    {Factor{Transform::kExpOfNegative}},
});

// The combinations leave out the models that have a lower ModelID: 1, 11, 16 and 21 of one term,
// and 2, 17 and 55 of two.
bool HasLowerId(const Term& term) {
  return term == Term{kX} || term == Term{kLogX} || term == Term{kX.To(-1)} ||
         term == Term{kLogX.To(-1)};
}

// Relies on the order of kCombinationTerms, where x stands before x^2 and 1/x^2, and 1/x before
// 1/x^2. The reverse pairs are not recognized.
bool HasLowerId(const Term& first, const Term& second) {
  if (first == Term{kX}) return second == Term{kX.To(2)} || second == Term{kX.To(-2)};
  return first == Term{kX.To(-1)} && second == Term{kX.To(-2)};
}

// Each term alone, then each pair in the order of the terms.
std::optional<CatalogEntry> FindCombination(std::int32_t model_id) {
  std::int32_t next_id = kFirstCombinationId;
  for (const Term& term : kCombinationTerms) {
    // HasLowerId comes first in the condition, so a term that is left out uses up no id. With x
    // skipped, 75 is a+b*x*log(x). Of the 21 terms 17 remain, which take 75 to 91.
    if (!HasLowerId(term) && next_id++ == model_id) return SumModel({kConstant, term});
  }
  // The count goes on at 92 with a+b*x+c*x*log(x). 21 terms make 210 pairs, and without the three
  // left out the last of them has id 298.
  for (auto first = kCombinationTerms.begin(); first != kCombinationTerms.end(); ++first) {
    for (auto second = first + 1; second != kCombinationTerms.end(); ++second) {
      if (!HasLowerId(*first, *second) && next_id++ == model_id) {
        return SumModel({kConstant, *first, *second});
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// The ranges do not overlap. An id that the first two lookups do not know falls through to
// FindCombination, which counts up from 75 and so finds nothing for an id below that or above 298.
std::optional<CatalogEntry> FindSingleVariableModel(std::int32_t model_id) {
  if (auto entry = FindPolynomial(model_id)) return entry;
  if (auto entry = FindNamedModel(model_id)) return entry;
  return FindCombination(model_id);
}

}  // namespace morvane::internal
