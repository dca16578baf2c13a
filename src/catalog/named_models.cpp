// The single-variable models that belong to no family, by ModelID.
//
// The arithmetic is arranged to fail where the formula as written does, so algebra that would save
// a division or move one is not always harmless: the derivative of a*b^x fails at b = 0.

#include <cmath>
#include <numbers>
#include <span>

#include "catalog/entry.h"
#include "catalog/linear_form.h"
#include "catalog/named_form.h"

namespace morvane::internal {
namespace {

// Cases 61 and 63 pass these terms to SumModel. Their formulas are linear in the parameters, so
// they give no derivatives and no linearised form here, unlike cos(x+a) and sin(x+a), whose
// parameter sits inside the function.
constexpr Term kCosine = {Factor{Transform::kCos}};
constexpr Term kSine = {Factor{Transform::kSin}};

// The derivatives of a quotient whose parameters are all in the divisor.
template <typename... Numerators>
auto OverSquare(double divisor, Numerators... numerators) {
  // The derivative of n/d by a parameter p of d is -n * (dd/dp) / d^2. Callers therefore pass -n *
  // dd/dp with the sign already in it, one for each parameter and in parameter order. For
  // x/(a*x+b) that is -x^2 for a and -x for b.
  return Row(numerators / Square(divisor)...);
}

// Fails at -1 and 1 too.
double InnerArcSine(double y) { return std::atan(y / Sqrt(1 - Square(y))); }

// From 1/a, b/a, c/a.
void ScaleByFirst(std::span<double> coefficients) {
  // The loop starts at the second element, so a itself is not scaled again. For a/(1+b*x), fitted
  // coefficients 0.5 and 1.5 become a = 2 and b = 1.5 * 2 = 3.
  const double a = coefficients[0] = 1 / coefficients[0];
  for (double& coefficient : coefficients.subspan(1)) coefficient *= a;
}

}  // namespace

// Gives std::nullopt for an ID that has no case. In a Named entry the formula takes x and then the
// parameters, and the derivative Row and the back-transformed coefficients must follow the same
// parameter order. The number of variables comes from the linearised lambda, as its arguments less
// y; the formula's other arguments count as parameters. A derivative Row of the wrong length does
// not compile, but one in the wrong order does.
std::optional<CatalogEntry> FindNamedModel(std::int32_t model_id) {
  switch (model_id) {
    // As exp(y) = x - a, moving x into the response leaves -a. The basis is the constant -1 rather
    // than 1, so that the coefficient is a and needs no change of sign.
    case 26:
      return Named(
          "log(x-a)", "",
          [](double x, double a) {
            return Point{Log(x - a), [=] { return Row(-1 / (x - a)); }};
          },
          [](double x, double y) { return LinearIn(Exp(y) - x, Row(-1)); });

    // 1/y - 1 = a*x has no constant term, so x is the whole basis. At x = 2, y = 0.2 the response
    // is 4, which gives a = 2.
    case 27:
      return Named(
          "1/(1+a*x)", "",
          [](double x, double a) {
            const double divisor = 1 + a * x;
            return Point{1 / divisor, [=] { return Row(-x / Square(divisor)); }};
          },
          [](double x, double y) { return LinearIn(1 / y - 1, Row(x)); });

    case 28:
      return Named(
          "exp(x-a)", "",
          [](double x, double a) {
            const double y = Exp(x - a);
            return Point{y, [=] { return Row(-y); }};
          },
          [](double x, double y) { return LinearIn(Log(y) - x, Row(-1)); });

    case 29:
      return Named(
          "x^a", "",
          [](Base x, double a) {
            // Declaring x as a Base makes ReadColumn convert the whole column before the loop over
            // the points. The linearised lambda is not served by ReadColumn and takes a plain
            // double.
            const double y = Pow(x, a);
            return Point{y, [=] { return Row(y * Log(x)); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(Log(x))); });

    case 30:
      return Named(
          "a^(1/x)", "Root Model",
          [](double x, Base a) {
            // Here the parameter is the base of the power, so the Base is built once for a block
            // and not for each row. The fit finds log(a) from log(y) = log(a) / x: y = 3 at x = 2
            // gives 2 * log(3), and Exponentiate<0> turns that into a = 9.
            const double y = Pow(a, 1 / x);
            return Point{y, [=] { return Row(y / (a * x)); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1 / x)); }, Exponentiate<0>);

    case 31:
      return Named(
          "1/(x+a)", "",
          [](double x, double a) {
            return Point{1 / (x + a), [=] { return Row(-1 / Square(x + a)); }};
          },
          [](double x, double y) { return LinearIn(1 / y - x, Row(1)); });

    case 32:
      return Named(
          "1-1/(x^a)", "",
          [](Base x, double a) {
            // The derivative is positive because x^-a, whose own derivative is -log(x) * x^-a, is
            // subtracted from 1. For the fit, 1/(1-y) = x^a, so its logarithm is a*log(x); this
            // needs y below 1.
            const double reciprocal = 1 / Pow(x, a);
            return Point{1 - reciprocal, [=] { return Row(reciprocal * Log(x)); }};
          },
          [](double x, double y) { return LinearIn(Log(1 / (1 - y)), Row(Log(x))); });

    case 33:
      return Named(
          "log(a+b*x)", "",
          [](double x, double a, double b) {
            const double line = a + b * x;
            return Point{Log(line), [=] { return Row(1 / line, x / line); }};
          },
          [](double x, double y) { return LinearIn(Exp(y), Row(1, x)); });

    case 34:
      return Named(
          "a*x^b", "Power (Freundlich)",
          [](Base x, double a, double b) {
            // log(y) = log(a) + b*log(x), so only the first coefficient is a logarithm and has to
            // be exponentiated. The linear fit needs positive y and so can give only a positive a,
            // while the formula also accepts a negative one.
            const double power = Pow(x, b);
            return Point{a * power, [=] { return Row(power, a * Log(x) * power); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, Log(x))); }, Exponentiate<0>);

    case 35:
      return Named(
          "a*b^x", "Modified Power",
          [](double x, double a, Base b) {
            // The derivative by b is a*x*b^(x-1), written as a*power*x/b to use the power already
            // at hand. In log(y) = log(a) + x*log(b) both coefficients are logarithms, hence both
            // positions in Exponentiate.
            const double power = Pow(b, x);
            return Point{a * power, [=] { return Row(power, a * power * x / b); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, x)); }, Exponentiate<0, 1>);

    case 36:
      return Named(
          "a*exp(b*x)", "Exponential",
          [](double x, double a, double b) {
            const double growth = Exp(b * x);
            return Point{a * growth, [=] { return Row(growth, a * x * growth); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, x)); }, Exponentiate<0>);

    case 37:
      return Named(
          "a*exp(b/x)", "Modified Exponential",
          [](double x, double a, double b) {
            const double growth = Exp(b / x);
            return Point{a * growth, [=] { return Row(growth, a / x * growth); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, 1 / x)); }, Exponentiate<0>);

    // The curve of a*exp(b*x) with log(a) as its first parameter, so the coefficients of the fit
    // to log(y) are kept as they are.
    case 38:
      return Named(
          "exp(a+b*x)", "",
          [](double x, double a, double b) {
            const double y = Exp(a + b * x);
            return Point{y, [=] { return Row(y, y * x); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, x)); });

    case 39:
      return Named(
          "a*b*x/(1+b*x)", "Rectangular Hyperbola",
          [](double x, double a, double b) {
            const double divisor = 1 + b * x;
            return Point{a * b * x / divisor,
                         [=] { return Row(b * x / divisor, a * x / Square(divisor)); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1, 1 / x)); },
          [](std::span<double> c) {
            // The order matters: c[1] comes in as 1/(a*b), and c[0] must already hold a when b is
            // taken from it. For a = 2, b = 4 the fit gives 0.5 and 0.125; the first step makes 2,
            // the second 1 / (2 * 0.125) = 4.
            c[0] = 1 / c[0];
            c[1] = 1 / (c[0] * c[1]);
          });

    case 40:
      return Named(
          "x/(a*x+b)", "",
          [](double x, double a, double b) {
            // Dividing the divisor by x gives 1/y = a + b/x, so the constant column belongs to a
            // and 1/x to b. The linearised form cannot use a point at x = 0, where the formula
            // gives 0 for any nonzero b.
            const double divisor = a * x + b;
            return Point{x / divisor, [=] { return OverSquare(divisor, -Square(x), -x); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1, 1 / x)); });

    case 41:
      return Named(
          "1/(a+b*x)", "Reciprocal Model (Shinozaki & Kira)",
          [](double x, double a, double b) {
            const double divisor = a + b * x;
            return Point{1 / divisor, [=] { return OverSquare(divisor, -1, -x); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1, x)); });

    // 1/y = 1/a + (b/a)*x, which is the set of coefficients that ScaleByFirst expects.
    case 42:
      return Named(
          "a/(1+b*x)", "",
          [](double x, double a, double b) {
            const double divisor = 1 + b * x;
            return Point{a / divisor, [=] { return Row(1 / divisor, -a * x / Square(divisor)); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1, x)); }, ScaleByFirst);

    // Multiplied out, y = a*x - a*b, so the fit gives a and a*b. Coefficients 3 and 12 become a =
    // 3 and b = 12 / 3 = 4; a slope of 0 leaves b undefined.
    case 43:
      return Named(
          "a*(x-b)", "Reparameterization of First Order Polynomial",
          [](double x, double a, double b) {
            return Point{a * (x - b), [=] { return Row(x - b, -a); }};
          },
          [](double x, double y) { return LinearIn(y, Row(x, -1)); },
          [](std::span<double> c) { c[1] /= c[0]; });

    case 44:
      return Named(
          "a*(1+x)^b", "",
          [](double x, double a, double b) {
            // ReadColumn converts only x itself, so the shifted base has to be made a Base here,
            // at each point.
            const Base base = 1 + x;
            const double power = Pow(base, b);
            return Point{a * power, [=] { return Row(power, a * power * Log(base)); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, Log(1 + x))); }, Exponentiate<0>);

    // Linear in a and b once log(x) is the argument, so a polynomial of degree 1 serves; rising
    // order puts the constant a first.
    case 45:  // a+b*log(x)
      return PolynomialModel(kLogX, 1, PowerOrder::kRising, "Logarithm Model");

    case 46:
      return Named(
          "1/(a+b*log(x))", "Reciprocal Logarithm Model",
          [](double x, double a, double b) {
            // Kept for the derivative by b, which needs the logarithm again.
            const double log_x = Log(x);
            const double divisor = a + b * log_x;
            return Point{1 / divisor, [=] { return OverSquare(divisor, -1, -log_x); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1, Log(x))); });

    case 47:
      return Named(
          "a*x^(b*x)", "Geometric Model",
          [](Base x, double a, double b) {
            // The exponent depends on x, so the derivative by b brings out a factor x*log(x). The
            // same product is the second basis column, as log(y) = log(a) + b * (x*log(x)).
            const double power = Pow(x, b * x);
            return Point{a * power, [=] { return Row(power, a * power * x * Log(x)); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, x * Log(x))); }, Exponentiate<0>);

    case 48:
      return Named(
          "a*x^(b/x)", "Modified Geometric Model",
          [](Base x, double a, double b) {
            const double power = Pow(x, b / x);
            return Point{a * power, [=] { return Row(power, a / x * power * Log(x)); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, 1 / x * Log(x))); },
          Exponentiate<0>);

    case 49:
      return Named(
          "a*x/(b+x)", "Saturation Growth Model",
          [](double x, double a, double b) {
            // 1/y = 1/a + (b/a)*(1/x), so the back transform is that of a/(1+b*x) with 1/x in
            // place of x. For a = 10, b = 5 the fit gives 0.1 and 0.5, which scale back to 10 and
            // 5.
            const double divisor = b + x;
            return Point{a * x / divisor,
                         [=] { return Row(x / divisor, -a * x / Square(divisor)); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1, 1 / x)); }, ScaleByFirst);

    case 50:  // a+b/x
      return PolynomialModel(kX.To(-1), 1, PowerOrder::kRising, "Hyperbolic Fit");

    case 51:
      return Named(
          "a*b^x*x^c", "Hoerl",
          [](Base x, double a, Base b, double c) {
            // The arguments go in pairs, base before exponent: b^x and x^c. The fit gives log(a),
            // log(b) and c, so Exponentiate leaves the third position alone.
            const double powers = PowerProduct(b, x, x, c);
            return Point{a * powers,
                         [=] { return Row(powers, powers * (a / b) * x, powers * Log(x) * a); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, x, Log(x))); },
          Exponentiate<0, 1>);

    case 52:
      return Named(
          "a*b^(1/x)*x^c", "Modified Hoerl",
          [](Base x, double a, Base b, double c) {
            const double powers = PowerProduct(b, 1 / x, x, c);
            return Point{a * powers,
                         [=] { return Row(powers, powers * a / (b * x), powers * Log(x) * a); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, 1 / x, Log(x))); },
          Exponentiate<0, 1>);

    case 53:
      return Named(
          "1/(a+b*x+c*x^2)", "Reciprocal Quadratic (Holliday)",
          [](double x, double a, double b, double c) {
            // Horner's form starts from c, but the parameters, the derivatives and the basis 1, x,
            // x^2 all run from a upwards.
            const double divisor = (c * x + b) * x + a;
            return Point{1 / divisor, [=] { return OverSquare(divisor, -1, -x, -Square(x)); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1, x, Square(x))); });

    case 54:
      return Named(
          "exp(a+b/x+c*log(x))", "Vapor Pressure Model",
          [](double x, double a, double b, double c) {
            const double log_x = Log(x);
            const double y = Exp(a + b / x + c * log_x);
            return Point{y, [=] { return Row(y, 1 / x * y, log_x * y); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, 1 / x, Log(x))); });

    case 55:  // a+b*x+c/x^2
      // The powers of x are not successive, so the terms are listed one by one instead of going
      // through PolynomialModel.
      return SumModel({kConstant, {kX}, {kX.To(-2)}}, "Heat Capacity Model");

    case 56:
      return Named(
          "a/(1+b*x+c*x^2)", "",
          [](double x, double a, double b, double c) {
            const double divisor = c * Square(x) + b * x + 1;
            return Point{a / divisor, [=] {
                           // Worked out inside the derivatives' function, so Evaluate, which wants
                           // only the value, does not compute it.
                           const double square = Square(divisor);
                           return Row(1 / divisor, -a * x / square, -a * Square(x) / square);
                         }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1, x, Square(x))); }, ScaleByFirst);

    case 57:
      return Named(
          "cos(x+a)", "Trigonometric",
          [](double x, double a) {
            return Point{std::cos(x + a), [=] { return Row(-std::sin(x + a)); }};
          },
          [](double x, double y) {
            // pi/2 - arcsin(y) is arccos(y), which equals x + a only while that sum lies between 0
            // and pi. The basis has two columns for one parameter: a is the first coefficient, and
            // x has a coefficient of its own, which is 1 for exact data.
            return LinearIn(std::numbers::pi / 2 - InnerArcSine(y), Row(1, x));
          });

    case 58:
      return Named(
          "sin(x+a)", "Trigonometric II",
          [](double x, double a) {
            // The arcsine in the linearised form gives angles between -pi/2 and pi/2, so it
            // returns x + a only in that range. As with the cosine, the first coefficient is a and
            // the second belongs to x.
            return Point{std::sin(x + a), [=] { return Row(std::cos(x + a)); }};
          },
          [](double x, double y) { return LinearIn(InnerArcSine(y), Row(1, x)); });

    case 59:
      return Named(
          "1-exp(-a*x^2)", "",
          [](double x, double a) {
            // log(1-y) = -a*x^2. The minus sign goes into the basis, so the coefficient is a
            // itself.
            const double decay = Exp(-a * Square(x));
            return Point{1 - decay, [=] { return Row(Square(x) * decay); }};
          },
          [](double x, double y) { return LinearIn(Log(1 - y), Row(-Square(x))); });

    case 60:
      return Named(
          "exp(-a*x^2)", "",
          [](double x, double a) {
            const double y = Exp(-a * Square(x));
            return Point{y, [=] { return Row(-Square(x) * y); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(-Square(x))); });

    case 61:  // a*cos(x)+b*sin(x)
      return SumModel({kCosine, kSine}, "Two Parameter");

    case 62:
      return Named(
          "x/(a+b*x-c*x^2)", "",
          [](double x, double a, double b, double c) {
            // c is subtracted in the divisor, so its derivative is the one with a positive
            // numerator, x^3. Dividing by x gives 1/y = a/x + b - c*x, where the constant column
            // is the second, for b.
            const double divisor = a + b * x - c * Square(x);
            return Point{x / divisor,
                         [=] { return OverSquare(divisor, -x, -Square(x), Square(x) * x); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1 / x, 1, -x)); });

    case 63:  // a+b*cos(x)+c*sin(x)
      return SumModel({kConstant, kCosine, kSine});

    case 64:
      return Named(
          "exp(a+b*x+c*x^2)", "",
          [](double x, double a, double b, double c) {
            const double y = Exp(c * Square(x) + b * x + a);
            return Point{y, [=] { return Row(y, y * x, y * Square(x)); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, x, Square(x))); });

    case 65:
      return Named(
          "x/(a+b*x+c*sqr(x))", "Gunary Model",
          [](double x, double a, double b, double c) {
            // Kept for the derivative by c. The fit uses 1/y = a/x + b + c*sqrt(x)/x, so here too
            // the constant column stands second.
            const double root = Sqrt(x);
            const double divisor = a + b * x + c * root;
            return Point{x / divisor,
                         [=] { return OverSquare(divisor, -x, -Square(x), -x * root); }};
          },
          [](double x, double y) { return LinearIn(1 / y, Row(1 / x, 1, Sqrt(x) / x)); });

    case 66:
      return Named(
          "a*x^b*exp(-c*x)", "",
          [](Base x, double a, double b, double c) {
            const double power = Pow(x, b);
            const double decay = Exp(-c * x);
            const double y = a * power * decay;
            return Point{y, [=] { return Row(power * decay, Log(x) * y, -x * y); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, Log(x), -x)); }, Exponentiate<0>);

    case 67:
      return Named(
          "x^a*exp(b-c*x)", "",
          [](Base x, double a, double b, double c) {
            // exp(b) does the work of a separate factor, so no coefficient needs exponentiating.
            // As a is the exponent of x, log(x) is the first basis column and the constant the
            // second.
            const double y = Pow(x, a) * Exp(b - c * x);
            return Point{y, [=] { return Row(Log(x) * y, y, -x * y); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(Log(x), 1, -x)); });

    case 68:
      return Named(
          "a*x^b*(1-x)^c", "Beta Distribution Model",
          [](Base x, double a, double b, double c) {
            // Both x and 1 - x have their logarithms taken in the derivatives and in the
            // linearised form, and both logarithms are finite only for 0 < x < 1.
            const Base rest = 1 - x;
            const double powers = PowerProduct(x, b, rest, c);
            const double y = a * powers;
            return Point{y, [=] { return Row(powers, y * Log(x), y * Log(rest)); }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, Log(x), Log(1 - x))); },
          Exponentiate<0>);

    case 69:
      return Named(
          "a*exp((-(x-b)^2)/(2*c^2))", "Gaussian (Normal) Distribution Model",
          [](double x, double a, double b, double c) {
            const double offset = x - b;
            const double variance = Square(c);
            const double bell = Exp(-Square(offset) / (2 * variance));
            const double y = a * bell;
            return Point{y, [=] {
                           return Row(bell, offset * y / variance,
                                      Square(offset) / (variance * c) * y);
                         }};
          },
          [](double x, double y) { return LinearIn(Log(y), Row(1, x, Square(x))); },
          [](std::span<double> c) {
            // The fit gives log(a) - b^2/(2*c^2), b/c^2 and -1/(2*c^2), so the last coefficient
            // must be negative to yield a variance. Take -1.125, 0.75 and -0.125: the variance is
            // 4, c = 2, b = 0.75 * 4 = 3 and a = exp(-1.125 + 9/8) = 1.
            const double variance = -1 / (2 * c[2]);
            c[2] = Sqrt(variance);
            c[1] *= variance;
            // Needs c[1] to hold b already, so it must come after the line that scales it.
            c[0] = Exp(c[0] + Square(c[1]) / (2 * variance));
          });

    case 70:
      return Named(
          "1-exp(-x^a)", "",
          [](Base x, double a) {
            // -log(1-y) = x^a, and a second logarithm gives a*log(x). Both logarithms exist only
            // for y strictly between 0 and 1.
            const double power = Pow(x, a);
            const double decay = Exp(-power);
            return Point{1 - decay, [=] { return Row(power * decay * Log(x)); }};
          },
          [](double x, double y) { return LinearIn(Log(-Log(1 - y)), Row(Log(x))); });

    case 71:
      return Named(
          "exp(-x^a)", "",
          [](Base x, double a) {
            // This curve is 1 minus the one of the case before it, so the derivative differs only
            // in sign and the linearised form has y where that one has 1 - y.
            const double power = Pow(x, a);
            const double y = Exp(-power);
            return Point{y, [=] { return Row(-power * y * Log(x)); }};
          },
          [](double x, double y) { return LinearIn(Log(-Log(y)), Row(Log(x))); });

    case 72:
      return Named(
          "1-exp(-a*x^b)", "",
          [](Base x, double a, double b) {
            // The factor a adds a constant to the twice-logged form, log(a) + b*log(x), and so
            // comes back as a logarithm.
            const double power = Pow(x, b);
            const double decay = Exp(-a * power);
            return Point{1 - decay, [=] { return Row(power * decay, a * power * decay * Log(x)); }};
          },
          [](double x, double y) { return LinearIn(Log(-Log(1 - y)), Row(1, Log(x))); },
          Exponentiate<0>);

    case 73:
      return Named(
          "1-exp(-a*b^x)", "",
          [](double x, double a, Base b) {
            // Twice logged, 1 - y gives log(a) + x*log(b), so both coefficients have to be
            // exponentiated.
            const double power = Pow(b, x);
            const double decay = Exp(-a * power);
            return Point{1 - decay, [=] { return Row(power * decay, a * power * decay * x / b); }};
          },
          [](double x, double y) { return LinearIn(Log(-Log(1 - y)), Row(1, x)); },
          Exponentiate<0, 1>);

    case 74:
      return Named(
          "exp(-exp(a-b*x))", "",
          [](double x, double a, double b) {
            // -log(y) equals inner, and its logarithm is a - b*x. The basis column -x gives b its
            // own sign, and a is already inside an exponent, so the coefficients are kept.
            const double inner = Exp(a - b * x);
            const double y = Exp(-inner);
            return Point{y, [=] { return Row(-y * inner, y * inner * x); }};
          },
          [](double x, double y) { return LinearIn(Log(-Log(y)), Row(1, -x)); });

    default:
      return std::nullopt;
  }
}

}  // namespace morvane::internal
