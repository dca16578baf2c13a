// Each function is computed as its formula is written, because the formula decides where it fails.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "evaluate/built_in_functions.h"
#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

// The difference of two comparisons gives 1, 0 or -1; for a NaN both are false and the result is
// 0.
double Sign(double x) { return (x > 0) - (x < 0); }
// Beyond -1 to 1 the root gets a negative argument, such as -3 for x = 2.
double ArcSine(double x) { return Atan2(Sqrt(1 - x * x), x); }
// Rests on arccos x = pi/2 - arcsin x, with the minus taken inside, so it has the same domain as
// ArcSine.
double ArcCosine(double x) { return ArcSine(-x) + kHalfPi; }

// Beyond this the hyperbolic functions keep the value they have here, or take their limit.
constexpr double kHyperbolicBound = 707;

// The exponential of a double overflows a little above 709, so hsin(800) is computed as hsin(707)
// and stays finite.
double Clamp(double x) { return std::clamp(x, -kHyperbolicBound, kHyperbolicBound); }
bool IsBeyondBound(double x) { return std::abs(x) > kHyperbolicBound; }
// The halving is left to the callers, since it cancels in the ratios htan and hcotan and turns
// hsec into 2 / TwiceCosh.
double TwiceSinh(double x) { return Exp(x) - Exp(-x); }
double TwiceCosh(double x) { return Exp(x) + Exp(-x); }

// The next number for a positive selector, the last one again for 0, and the first of a sequence
// of its own for a negative one. They are the top 24 bits of a linear congruential generator.
double Random(double selector) {
  // An odd increment and a multiplier one above a multiple of 4 make the sequence run through all
  // 2^64 states before it repeats.
  constexpr std::uint64_t kMultiplier = 6364136223846793005;
  constexpr std::uint64_t kIncrement = 1442695040888963407;
  // Each thread has its own sequence, from the same start, so no lock is needed. The state
  // outlives a call, so a result depends on the calls made before it.
  thread_local std::uint64_t state = kIncrement;
  // The bits of the selector become the state, so the same negative number starts the same
  // sequence again. The next line still steps once, and the seed itself is not what is returned.
  if (selector < 0) state = std::bit_cast<std::uint64_t>(selector);
  // Unsigned arithmetic wraps at 2^64, which is the modulus of the generator.
  if (selector != 0) state = state * kMultiplier + kIncrement;
  // The shift leaves 24 bits, 0 to 16777215, so the result is at least 0 and below 1. A state of
  // 2^63 gives 2^23 / 2^24 = 0.5.
  return static_cast<double>(state >> 40) / (1 << 24);
}

// The node of a one-argument function is a column exactly when its argument is, and otherwise runs
// for one row. So `x` has a value for each of the rows, and its flag need not be looked at.
void ExpOverRows(const Argument& x, const Argument&, const Argument&, double* results,
                 std::size_t rows) {
  ExpOfColumn({x.values, rows}, results);
}

// `exp` is written out because it brings its own column form. The rounding functions part ways
// below zero: for -2.5, fix gives -2, int and floor give -3, ceil gives -2 and fract gives -0.5.
// Both log and ln are the natural logarithm.
constexpr Operation kFunctions[] = {
    Define("abs", [](double x) { return std::abs(x); }),
    Define("sgn", [](double x) { return Sign(x); }),
    Define("fix", [](double x) { return std::trunc(x); }),
    Define("fract", [](double x) { return x - std::trunc(x); }),
    Define("int", [](double x) { return std::floor(x); }),
    Define("floor", [](double x) { return std::floor(x); }),
    Define("ceil", [](double x) { return std::ceil(x); }),
    Define("max", [](double a, double b) { return a >= b ? a : b; }),
    Define("min", [](double a, double b) { return a >= b ? b : a; }),
    Define("mag", [](double a, double b) { return Magnitude(a, b); }),
    Define("rnd", [](double x) { return Random(x); }),

    Define("sqr", [](double x) { return Sqrt(x); }),
    {"exp", 1, [](const double* x) { return Exp(*x); }, ExpOverRows},
    Define("log", [](double x) { return Log(x); }),
    Define("ln", [](double x) { return Log(x); }),
    Define("log10", [](double x) { return Log(x) / std::numbers::ln10; }),

    Define("sin", [](double x) { return std::sin(x); }),
    Define("cos", [](double x) { return std::cos(x); }),
    Define("tan", [](double x) { return std::tan(x); }),
    Define("sec", [](double x) { return 1 / std::cos(x); }),
    Define("cosec", [](double x) { return 1 / std::sin(x); }),
    Define("cotan", [](double x) { return 1 / std::tan(x); }),
    Define("arcsin", [](double x) { return ArcSine(x); }),
    Define("arccos", [](double x) { return ArcCosine(x); }),
    Define("arctan", [](double x) { return std::atan(x); }),
    Define("arcsec", [](double x) { return ArcCosine(1 / x); }),
    Define("arccosec", [](double x) { return ArcSine(1 / x); }),
    Define("arccotan", [](double x) { return kHalfPi - std::atan(x); }),
    Define("rtod", [](double x) { return x * 180 / kPi; }),
    Define("dtor", [](double x) { return x * kPi / 180; }),

    Define("hsin", [](double x) { return TwiceSinh(Clamp(x)) / 2; }),
    Define("hcos", [](double x) { return TwiceCosh(Clamp(x)) / 2; }),
    Define("htan",
           [](double x) { return IsBeyondBound(x) ? Sign(x) : TwiceSinh(x) / TwiceCosh(x); }),
    Define("hsec", [](double x) { return IsBeyondBound(x) ? 0 : 2 / TwiceCosh(x); }),
    Define("hcosec", [](double x) { return IsBeyondBound(x) ? 0 : 2 / TwiceSinh(x); }),
    Define("hcotan",
           [](double x) { return IsBeyondBound(x) ? Sign(x) : TwiceCosh(x) / TwiceSinh(x); }),
    Define("harcsin", [](double x) { return Log(Sqrt(x * x + 1) + x); }),
    Define("harccos", [](double x) { return Log(Sqrt(x * x - 1) + x); }),
    Define("harctan", [](double x) { return Log((x + 1) / (1 - x)) / 2; }),
    Define("harcsec", [](double x) { return Log((Sqrt(1 - x * x) + 1) / x); }),
    Define("harccosec", [](double x) { return Log((Sign(x) * Sqrt(x * x + 1) + 1) / x); }),
    Define("harccotan", [](double x) { return Log((x + 1) / (x - 1)) / 2; }),
};

}  // namespace

// The table lives as long as the program, so pointers to its entries may be kept.
std::span<const Operation> ElementaryFunctions() { return kFunctions; }

}  // namespace morvane::internal
