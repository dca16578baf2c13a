/*
 * Writes lists of terms as equations in the model language and counts the variables in them.
 * SumText decides once for the whole sum whether variables carry numbers, then joins a parameter
 * name and the text of the term for each position. TermText sorts factors into multipliers and
 * divisors, and PowerText and TransformText write the single factor. Exponents have to be whole or
 * half, since any fraction is written as .5.
 */
#include "catalog/terms.h"

#include <algorithm>
#include <cmath>

namespace morvane::internal {
namespace {

std::string TransformText(Transform transform, const std::string& variable) {
  switch (transform) {
    case Transform::kLog:
      return "log(" + variable + ")";
    case Transform::kExp:
      return "exp(" + variable + ")";
    case Transform::kExpOfNegative:
      return "exp(-" + variable + ")";
    case Transform::kCos:
      return "cos(" + variable + ")";
    case Transform::kSin:
      return "sin(" + variable + ")";
    case Transform::kIdentity:
      break;
  }
  return variable;
}

// Without the sign of the exponent: "x", "x^.5", "log(x2)^3".
std::string PowerText(const Factor& factor, bool numbered) {
  std::string text = "x";
  if (numbered) text += std::to_string(factor.variable + 1);
  text = TransformText(factor.transform, text);

  const double exponent = std::abs(factor.exponent);
  if (exponent == 1) return text;
  // The cast cuts off the half: 2.5 gives 2 and then ".5", while 0.5 gives no digit at all and
  // becomes "^.5".
  const int whole = static_cast<int>(exponent);
  text += '^';
  if (whole > 0) text += std::to_string(whole);
  if (exponent > whole) text += ".5";
  return text;
}

// What follows the parameter's name. Divisors come last.
std::string TermText(const Term& term, bool numbered) {
  std::string text;
  std::vector<std::string> divisors;
  for (const std::optional<Factor>& factor : {term.first, term.second}) {
    if (!factor) continue;
    if (factor->Divides()) {
      divisors.push_back(PowerText(*factor, numbered));
    } else {
      text += '*' + PowerText(*factor, numbered);
    }
  }
  if (divisors.size() == 1) text += '/' + divisors[0];
  // Without the parentheses the second divisor would be read as a multiplier.
  if (divisors.size() == 2) text += "/(" + divisors[0] + '*' + divisors[1] + ')';
  return text;
}

}  // namespace

// To multiplies exponents, so 1/x with degree 2 appends 1/x and 1/x^2. Degree 0 appends nothing,
// and the constant is left to the caller.
void AppendPowers(Factor factor, std::size_t degree, std::vector<Term>& terms) {
  for (std::size_t power = 1; power <= degree; ++power) {
    terms.push_back({factor.To(static_cast<double>(power))});
  }
}

std::string ParameterName(std::size_t position) {
  constexpr std::size_t kLetters = 26;
  // The letter is repeated once more for each full alphabet: position 28 gives 28 / 26 + 1 = 2
  // times the letter at 2, "cc".
  return std::string(position / kLetters + 1, static_cast<char>('a' + position % kLetters));
}

// Takes the highest index plus one, not the number of different variables: terms that use only
// index 2 count as three. The constant alone gives 0.
std::size_t CountVariables(std::span<const Term> terms) {
  std::size_t count = 0;
  for (const Term& term : terms) {
    if (term.first) count = std::max(count, term.first->variable + 1);
    if (term.second) count = std::max(count, term.second->variable + 1);
  }
  return count;
}

std::string SumText(std::span<const Term> terms) {
  const bool numbered = CountVariables(terms) > 1;
  std::string text;
  for (std::size_t position = 0; position < terms.size(); ++position) {
    if (position > 0) text += '+';
    text += ParameterName(position) + TermText(terms[position], numbered);
  }
  return text;
}

}  // namespace morvane::internal
