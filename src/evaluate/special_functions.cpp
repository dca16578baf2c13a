/*
 * Ties the names of the special functions to the numerical routines and adapts the arguments on
 * the way. Orders and counts arrive as doubles, and those meant for routines of whole order pass
 * through Whole first. Functions that differ only in which solution or slope they want call the
 * same routine and pick one member of its result. `student` is kept out of the table, because its
 * argument order depends on the dialect.
 */
#include <cstdint>

#include "evaluate/built_in_functions.h"
#include "model/whole_number.h"
#include "numerics/airy.h"
#include "numerics/bessel.h"
#include "numerics/beta.h"
#include "numerics/elementary.h"
#include "numerics/fractional_bessel.h"
#include "numerics/gamma.h"
#include "numerics/legendre.h"

namespace morvane::internal {
namespace {

// The result has 16 bits, so no order above 32767 can be expressed.
std::int16_t Whole(double x) { return RoundToWhole<std::int16_t>(x); }

// The three routines are template arguments, so the lambda has nothing to capture.
template <auto kOrder0, auto kOrder1, auto kHigherOrder>
constexpr Operation DefineBessel(std::string_view name) {
  // The order is made whole before it is compared, so jn(1, x) is the same call as j1(x). Orders
  // other than 0 and 1, negative ones included, go to the general routine.
  return Define(name, [](double order, double x) {
    const std::int16_t n = Whole(order);
    if (n == 0) return kOrder0(x);
    return n == 1 ? kOrder1(x) : kHigherOrder(n, x);
  });
}

// Takes the order first, as the formulas do; BesselJY and BesselIK take x first, so their entries
// swap the two.
SolutionPair Spherical(double order, double x) { return SphericalBessel(Whole(order), x); }

// The probability that Student's variable lies within -t to t.
double Student(double t, double freedom) { return 1 - UpperTailOfF(Square(t), 1, freedom); }

// Several distributions are rewritten as incomplete gamma or beta functions. chi2(4, 2) becomes
// GammaP(1, 2), both arguments halved. binomial(2, 5, 0.3) becomes BetaIncomplete(2, 4, 0.3), the
// chance of at least 2 successes in 5 trials. poisson(k, mean) is the chance of fewer than k
// events, so k itself is not counted. fdist takes its degrees of freedom in the reverse order of
// UpperTailOfF: fdist(10, 3, f) calls UpperTailOfF(f, 3, 10).
constexpr Operation kFunctions[] = {
    Define("erf", [](double x) { return Erf(x); }),
    Define("erfc", [](double x) { return Erfc(x); }),
    Define("fact", [](double n) { return Factorial(Whole(n)); }),
    Define("factln", [](double n) { return FactorialLn(Whole(n)); }),
    Define("gamma", [](double x) { return Exp(GammaLn(x)); }),
    Define("gammaln", [](double x) { return GammaLn(x); }),
    Define("psi", [](double n) { return Digamma(Whole(n)); }),
    Define("igamma", [](double a, double x) { return GammaP(a, x); }),
    Define("igammac", [](double a, double x) { return GammaQ(a, x); }),
    Define("beta", [](double a, double b) { return Beta(a, b); }),
    Define("ibeta", [](double a, double b, double x) { return BetaIncomplete(a, b, x); }),

    Define("poisson", [](double k, double mean) { return GammaQ(k, mean); }),
    Define("chi2", [](double x, double freedom) { return GammaP(freedom / 2, x / 2); }),
    Define("chi2c", [](double x, double freedom) { return GammaQ(freedom / 2, x / 2); }),
    Define("binomial",
           [](double k, double n, double p) { return BetaIncomplete(k, n - k + 1, p); }),
    Define("fdist", [](double v2, double v1, double f) { return UpperTailOfF(f, v1, v2); }),

    Define("j0", [](double x) { return BesselJ0(x); }),
    Define("j1", [](double x) { return BesselJ1(x); }),
    Define("y0", [](double x) { return BesselY0(x); }),
    Define("y1", [](double x) { return BesselY1(x); }),
    Define("i0", [](double x) { return BesselI0(x); }),
    Define("i1", [](double x) { return BesselI1(x); }),
    Define("k0", [](double x) { return BesselK0(x); }),
    Define("k1", [](double x) { return BesselK1(x); }),
    DefineBessel<BesselJ0, BesselJ1, BesselJn>("jn"),
    DefineBessel<BesselY0, BesselY1, BesselYn>("yn"),
    DefineBessel<BesselI0, BesselI1, BesselIn>("in"),
    DefineBessel<BesselK0, BesselK1, BesselKn>("kn"),

    Define("jnu", [](double order, double x) { return BesselJY(x, order).first; }),
    Define("ynu", [](double order, double x) { return BesselJY(x, order).second; }),
    Define("djnu", [](double order, double x) { return BesselJY(x, order).first_slope; }),
    Define("dynu", [](double order, double x) { return BesselJY(x, order).second_slope; }),
    Define("inu", [](double order, double x) { return BesselIK(x, order).first; }),
    Define("knu", [](double order, double x) { return BesselIK(x, order).second; }),
    Define("dinu", [](double order, double x) { return BesselIK(x, order).first_slope; }),
    Define("dknu", [](double order, double x) { return BesselIK(x, order).second_slope; }),
    Define("sphjn", [](double order, double x) { return Spherical(order, x).first; }),
    Define("sphyn", [](double order, double x) { return Spherical(order, x).second; }),
    Define("dsphjn", [](double order, double x) { return Spherical(order, x).first_slope; }),
    Define("dsphyn", [](double order, double x) { return Spherical(order, x).second_slope; }),
    Define("airya", [](double x) { return Airy(x).first; }),
    Define("airyb", [](double x) { return Airy(x).second; }),
    Define("dairya", [](double x) { return Airy(x).first_slope; }),
    Define("dairyb", [](double x) { return Airy(x).second_slope; }),

    Define("legendre",
           [](double l, double m, double x) { return LegendreP(Whole(l), Whole(m), x); }),
};

// The two regression classes take these arguments in opposite orders.
constexpr Operation kSingleVariableStudent =
    Define("student", [](double t, double freedom) { return Student(t, freedom); });
// student(10, 2) here and student(2, 10) in the other dialect both call Student(2, 10).
constexpr Operation kMultiVariableStudent =
    Define("student", [](double freedom, double t) { return Student(t, freedom); });

}  // namespace

// Leaves out `student`, which FindFunction gets from StudentFunction.
std::span<const Operation> SpecialFunctions() { return kFunctions; }

// Must return a lasting object, because FindFunction makes a span of its address and hands out a
// pointer to it.
const Operation& StudentFunction(Dialect dialect) {
  return dialect == Dialect::kSingleVariable ? kSingleVariableStudent : kMultiVariableStudent;
}

}  // namespace morvane::internal
