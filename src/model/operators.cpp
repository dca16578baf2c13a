/*
 * Holds the operators of the model language with their binding levels, where a higher level binds
 * tighter. The compiler looks binary operators up by their text and uses the prefix ones directly.
 * Logical operators work on the bits of whole numbers, with Whole and Real converting on the way
 * in and out.
 */
#include "model/operators.h"

#include <cstdint>

#include "model/whole_number.h"
#include "morvane/error.h"
#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

constexpr double Truth(bool holds) { return holds ? kTrue : 0; }

// Wide enough for the quotient of the lowest 32-bit value and -1.
std::int64_t Whole(double x) { return RoundToWhole<std::int32_t>(x); }

// Dividing integers by 0 is undefined in C++, so the test comes after the conversion and before
// the division.
std::int64_t Divisor(double x) {
  const std::int64_t divisor = Whole(x);
  if (divisor == 0) throw Error(DivisionByZeroError);
  return divisor;
}

double Real(std::int64_t whole) { return RoundToWhole<std::int32_t>(static_cast<double>(whole)); }

constexpr Operator kBinaryOperators[] = {
    {Define("^", [](double a, double b) { return Pow(a, b); }), 11},
    {Define("*", [](double a, double b) { return a * b; }), 10},
    {Define("/", [](double a, double b) { return a / b; }), 10},
    {Define("\\", [](double a, double b) { return Real(Whole(a) / Divisor(b)); }), 9},
    {Define("mod", [](double a, double b) { return Real(Whole(a) % Divisor(b)); }), 8},
    {Define("+", [](double a, double b) { return a + b; }), 7},
    {Define("-", [](double a, double b) { return a - b; }), 7},
    {Define("=", [](double a, double b) { return Truth(a == b); }), 6},
    {Define("<", [](double a, double b) { return Truth(a < b); }), 6},
    {Define(">", [](double a, double b) { return Truth(a > b); }), 6},
    {Define("<>", [](double a, double b) { return Truth(a != b); }), 6},
    {Define("<=", [](double a, double b) { return Truth(a <= b); }), 6},
    {Define(">=", [](double a, double b) { return Truth(a >= b); }), 6},
    {Define("and", [](double a, double b) { return Real(Whole(a) & Whole(b)); }), 5},
    {Define("or", [](double a, double b) { return Real(Whole(a) | Whole(b)); }), 4},
    {Define("xor", [](double a, double b) { return Real(Whole(a) ^ Whole(b)); }), 3},
    {Define("eqv", [](double a, double b) { return Real(~(Whole(a) ^ Whole(b))); }), 2},
    {Define("imp", [](double a, double b) { return Real(~Whole(a) | Whole(b)); }), 1},
};

}  // namespace

// On the level of ^, so the power is taken first and -2^2 is -4.
constexpr Operator kNegate = {Define("-", [](double x) { return -x; }), 11};
// On the level of the comparisons, so "not a = b" applies to the result of a = b, but "not a and
// b" only to a.
constexpr Operator kNot = {Define("not", [](double x) { return Real(~Whole(x)); }), 6};

constexpr Operation kSquare = Define("^2", [](double x) { return Square(x); });
// Only a condition equal to kTrue selects `a`; any other value selects `b`.
constexpr Operation kSelect =
    Define("if", [](double condition, double a, double b) { return condition == kTrue ? a : b; });

// The case must match. The result points into the static table, so the parser can keep it on its
// stack.
const Operator* FindBinaryOperator(std::string_view text) {
  for (const Operator& candidate : kBinaryOperators) {
    if (candidate.operation.name == text) return &candidate;
  }
  return nullptr;
}

}  // namespace morvane::internal
