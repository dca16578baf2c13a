/*
 * Evaluates sums of coefficients times terms over a block of rows. The constructor turns the terms
 * into a plan: powers_ lists the powers to compute, and products_ says by index which of them each
 * term multiplies or divides by. An evaluation runs ComputePowers into a local Workspace, and
 * AddTerms and StoreTerms then read from it, so ComputePowers has to come first. The plan does not
 * change after construction. The position of a term ties together its parameter, its derivative
 * column and its place in the equation text.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "catalog/linear_form.h"

namespace morvane::internal {
namespace {

// Works column by column: first every power that the terms need, each once, then the terms.
class SumForm final : public LinearForm {
 public:
  // For a+b*x^2+c/x the plan holds x at index 0 and x^2 at index 1. The constant has no operands,
  // the second term multiplies by power 1, and the third divides by power 0.
  explicit SumForm(const std::vector<Term>& terms) {
    for (const Term& term : terms) products_.push_back({Plan(term.first), Plan(term.second)});
  }

  std::size_t NumLinearCoefficients() const override { return products_.size(); }

  void Evaluate(ConstColumns x, std::span<const double> parameters,
                std::span<double> values) const override {
    Workspace work;
    ComputePowers(x, work);
    AddTerms(work, parameters, values.data());
  }

  // One set of powers serves both results. The sum is linear in its parameters, so the derivative
  // by a parameter is its term with coefficient 1, whatever the parameters are.
  void EvaluateWithDerivatives(const ConstColumns& x, std::span<const double> parameters,
                               std::span<double> values,
                               const Columns& derivatives) const override {
    Workspace work;
    ComputePowers(x, work);
    AddTerms(work, parameters, values.data());
    StoreTerms(work, derivatives);
  }

 private:
  // The most that a model of the catalog needs: 50 plain variables, or two logarithms and four
  // higher powers of each.
  static constexpr std::size_t kMaxPowers = 50;
  // Both limits count the powers that are made only on the way to others: x^3 alone takes three
  // powers, x, x^2 and x^3, and two blocks, as x itself is read from the input column. A larger
  // model in the catalog needs larger limits.
  static constexpr std::size_t kMaxComputedPowers = 10;

  // A factor with a positive exponent, and the earlier powers from which it is made.
  struct Power {
    Factor factor;
    // Index of the same function with exponent 1. It stays 0 and is not read where the exponent is
    // 1 itself.
    std::size_t base = 0;
    // Index of the same function with the exponent one lower, read only for exponents above 1.
    std::size_t next_lower = 0;
  };

  // The direction is kept here and not in the power, so x^2 and 1/x^2 share one computed column.
  struct Operand {
    std::size_t power;
    bool divides;
  };

  struct Product {
    std::optional<Operand> first;
    std::optional<Operand> second;
  };

  // The pointers lead into the caller's columns or into the blocks of this same object. A copy
  // would still point at the blocks of the original, and the input must outlive the workspace.
  struct Workspace {
    std::size_t rows;
    std::array<const double*, kMaxPowers> powers;
    std::array<Block, kMaxComputedPowers> blocks;
  };

  std::optional<Operand> Plan(const std::optional<Factor>& factor) {
    if (!factor) return std::nullopt;
    return Operand{PlanPower(*factor, std::abs(factor->exponent)), factor->Divides()};
  }

  // Returns the index of the power and plans it first if it is new. Exponents are whole or half,
  // so stepping down by one ends at 1 or .5. For x^2.5 the list becomes x, x^.5, x^1.5, x^2.5.
  std::size_t PlanPower(Factor factor, double exponent) {
    factor.exponent = exponent;
    const auto known = std::ranges::find(powers_, factor, &Power::factor);
    if (known != powers_.end()) return static_cast<std::size_t>(known - powers_.begin());

    // Built apart and appended last, because the nested calls append to powers_ themselves. This
    // keeps a power behind those it is made from, which lets ComputePowers run through the list
    // once.
    Power power{factor};
    if (exponent != 1) power.base = PlanPower(factor, 1);
    if (exponent > 1) power.next_lower = PlanPower(factor, exponent - 1);
    powers_.push_back(power);
    return powers_.size() - 1;
  }

  void ComputePowers(ConstColumns x, Workspace& work) const {
    const std::size_t rows = work.rows = x.rows();
    std::size_t blocks_used = 0;
    for (std::size_t index = 0; index < powers_.size(); ++index) {
      const auto& [factor, base, next_lower] = powers_[index];
      Block& block = work.blocks[blocks_used];
      const double* column = block.data();
      if (factor.exponent == 1) {
        // The result may lie in the block or elsewhere, so the returned pointer is the one to use.
        column = Apply(factor.transform, x.Column(factor.variable), block);
      } else if (const double* u = work.powers[base]; factor.exponent < 1) {
        // An exponent below 1 can only be .5 here, hence the square root.
        for (std::size_t row = 0; row < rows; ++row) block[row] = Sqrt(u[row]);
      } else {
        const double* lower = work.powers[next_lower];
        for (std::size_t row = 0; row < rows; ++row) block[row] = lower[row] * u[row];
      }
      work.powers[index] = column;
      // A block counts as used only if the result lies in it. Otherwise the next power gets the
      // same block.
      if (column == block.data()) ++blocks_used;
    }
  }

  // Calls take(row, value) with the term at each row. The coefficient enters first, as in the
  // equation: b/x^2 can exist where 1/x^2 overflows.
  template <typename Take>
  static void ComputeTerm(const Workspace& work, const Product& product, double coefficient,
                          Take take) {
    // The shape of the term is chosen once, outside the loop, so that the loop over the rows holds
    // a single formula without branches.
    const auto each = [&](auto term) {
      for (std::size_t row = 0; row < work.rows; ++row) take(row, term(row));
    };
    const auto& [first, second] = product;
    // A term without a first factor counts as the constant, so a lone factor has to be stored in
    // first.
    if (!first) return each([=](std::size_t) { return coefficient; });

    const double* u = work.powers[first->power];
    if (!second) {
      if (first->divides) return each([=](std::size_t row) { return coefficient / u[row]; });
      return each([=](std::size_t row) { return coefficient * u[row]; });
    }

    const double* v = work.powers[second->power];
    if (first->divides && second->divides) {
      // The divisors are multiplied before the division, as the text b/(x1*x2) says. With both at
      // 1e200 their product overflows, although dividing by one after the other would not.
      return each([=](std::size_t row) { return coefficient / (u[row] * v[row]); });
    }
    // Runs from left to right, so the product is formed before the division, just as TermText
    // writes divisors last.
    if (first->divides) return each([=](std::size_t row) { return coefficient * v[row] / u[row]; });
    if (second->divides)
      return each([=](std::size_t row) { return coefficient * u[row] / v[row]; });
    return each([=](std::size_t row) { return coefficient * u[row] * v[row]; });
  }

  void AddTerms(const Workspace& work, std::span<const double> parameters, double* sums) const {
    // The terms are added to what is there, so leftovers in the output have to go first.
    std::fill_n(sums, work.rows, 0.0);
    for (std::size_t term = 0; term < products_.size(); ++term) {
      ComputeTerm(work, products_[term], parameters[term],
                  [sums](std::size_t row, double value) { sums[row] += value; });
    }
  }

  void StoreTerms(const Workspace& work, Columns basis) const {
    for (std::size_t term = 0; term < products_.size(); ++term) {
      double* column = basis.Column(term).data();
      ComputeTerm(work, products_[term], 1,
                  [column](std::size_t row, double value) { column[row] = value; });
    }
  }

  // Needs no parameters, since the columns of a linear model do not depend on them.
  void ComputeBasis(ConstColumns x, Columns basis) const override {
    Workspace work;
    ComputePowers(x, work);
    StoreTerms(work, basis);
  }

  // Ordered so that base and next_lower point to earlier entries.
  std::vector<Power> powers_;
  std::vector<Product> products_;
};

}  // namespace

// One parameter for each term, constant included. Text and form are built from the same list, so
// the letter at a position in the equation names the coefficient that the form reads there.
CatalogEntry SumModel(const std::vector<Term>& terms, std::string description) {
  return {.equation = SumText(terms),
          .description = std::move(description),
          .num_variables = CountVariables(terms),
          .num_parameters = terms.size(),
          .form = std::make_shared<SumForm>(terms)};
}

}  // namespace morvane::internal
