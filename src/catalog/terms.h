#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The terms from which the linear models are built, and their text.
namespace morvane::internal {

enum class Transform { kIdentity, kLog, kExp, kExpOfNegative, kCos, kSin };

// A whole or half power of a function of one variable. With a negative exponent the power is formed
// first and then divided by, so 1/x^2 fails where x^2 overflows.
struct Factor {
  Transform transform = Transform::kIdentity;
  double exponent = 1;
  std::size_t variable = 0;

  constexpr bool Divides() const { return exponent < 0; }
  constexpr Factor To(double power) const { return {transform, exponent * power, variable}; }
  constexpr Factor Of(std::size_t other) const { return {transform, exponent, other}; }

  friend bool operator==(const Factor&, const Factor&) = default;
};

inline constexpr Factor kX{Transform::kIdentity};
inline constexpr Factor kLogX{Transform::kLog};

// What one parameter is multiplied by: first one factor, then the other. The constant has none.
struct Term {
  std::optional<Factor> first = std::nullopt;
  std::optional<Factor> second = std::nullopt;

  friend bool operator==(const Term&, const Term&) = default;
};

inline constexpr Term kConstant;

// Appends factor, factor^2, ..., factor^degree.
void AppendPowers(Factor factor, std::size_t degree, std::vector<Term>& terms);

// "a" to "z", then "aa", "bb" and so on.
std::string ParameterName(std::size_t position);

// The number of variables that the terms name. One alone is written x, several x1, x2 and so on.
std::size_t CountVariables(std::span<const Term> terms);

// The sum of the terms, each with its parameter, in the model language: "a+b*x+c/x^2".
std::string SumText(std::span<const Term> terms);

}  // namespace morvane::internal
