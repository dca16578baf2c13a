#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The general libraries that Morvane is measured against, each used as its manual suggests. The
// fitting ones return the sum of squares that they reach.

struct Problem {
  std::vector<double> x;  // one variable after the other
  std::vector<double> y;
  std::vector<double> start;
};

struct HandWrittenModel {
  std::function<void(const Problem&, const double* parameters, double* residuals)> residuals;
  std::function<void(const Problem&, const double* parameters, double* jacobian,
                     std::size_t row_stride, std::size_t column_stride)>
      jacobian;
};

double FitWithMinpack(const Problem& problem, const HandWrittenModel& model);
double FitWithGsl(const Problem& problem, const HandWrittenModel& model);

// Compiles `text`, whose parameters are a, b, c and so on, and returns what fits it.
std::function<double()> MakeMuParserFit(const Problem& problem, const std::string& text);

std::vector<double> InterpolateWithGsl(std::span<const double> x, std::span<const double> y,
                                       std::span<const double> queries);

// Makes GSL's natural spline through the knots and returns what integrates it from the first knot
// to the last.
std::function<double()> MakeGslSplineIntegral(std::span<const double> x, std::span<const double> y);
