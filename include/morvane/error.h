#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvane {

// The library's own error numbers, 0x80040201 to 0x8004022A.
enum ErrorCodeEnum : std::int32_t {
  mrvErrorGeneral = static_cast<std::int32_t>(0x80040201),
  mrvErrorInvalidKey,
  mrvErrorDuplicateName,
  mrvErrorSubscriptOutOfRange,
  mrvErrorArraySizeExceeded,
  mrvErrorNoObservations,
  mrvErrorTooFewObservations,
  mrvErrorStatisticMath,
  mrvErrorObservationIndex,
  mrvErrorFileWrite,
  mrvErrorFileRead,
  mrvErrorObservationCountMismatch,
  mrvErrorArrayDimensionMismatch,
  mrvErrorInvalidArrayDimensions,
  mrvErrorModelSyntax,
  mrvErrorModelCyclic,
  mrvErrorModelUndefinedSubDefinition,
  mrvErrorModelMissingSubDefinition,
  mrvErrorModelNoIndependentVariables,
  mrvErrorModelMissingIndependentVariable,
  mrvErrorModelNoParameters,
  mrvErrorInvalidModelID,
  mrvErrorModelNotDefined,
  mrvErrorMissingSeriesX,
  mrvErrorMissingSeriesXn,
  mrvErrorMissingSeriesY,
  mrvErrorInvalidPropertyValue,
  mrvErrorInvalidArgument,
  mrvErrorNotSolved,
  mrvErrorEvaluation,
  mrvErrorDerivative,
  mrvErrorReadOnly,
  mrvErrorLocked,
  mrvErrorExternalModel,
  mrvErrorTypeMismatch,
  mrvErrorTSLVersion,
  mrvErrorTempFileName,
  mrvErrorTempFileCreate,
  mrvErrorSplineRange,
  mrvErrorIntegral,
  mrvErrorTSLTooManyVariables,
  mrvErrorExpectedVariantArray,
};

// Plain run-time errors. Most members report one as mrvErrorGeneral, "General Error: " followed by
// its description; a member that lets one through under its own number says so.
enum RunTimeErrorEnum : std::int32_t {
  InvalidArgumentError = 5,
  OverflowError = 6,
  OutOfMemoryError = 7,
  SubscriptRangeError = 9,
  DivisionByZeroError = 11,
  TypeMismatchError = 13,
  InvalidNullError = 94,
  SvdNoConvergenceError = 100,
  DuplicateKeyError = 457,
  ChebyshevRangeError = 500,
  NumericFailureError = 5000,
};

// What a member throws when it fails. what() is the description. A fit that finds no solution is
// not an error: see IsSolved() and LastSolveError() of the class that fits.
class Error : public std::runtime_error {
 public:
  // The description is the code's message followed by `detail`.
  explicit Error(ErrorCodeEnum code, std::string_view detail = {});
  explicit Error(RunTimeErrorEnum number);

  // An ErrorCodeEnum or a RunTimeErrorEnum value.
  std::int32_t Number() const noexcept { return number_; }
  std::string Description() const { return what(); }

  // Always "Morvane".
  std::string Source() const;

  // Empty until a regression object or a spline has been created on the thread that threw.
  std::string HelpFile() const { return std::string(help_file_); }

  // 10000 plus the code's offset from 0x80040200, and 0 for a plain run-time error.
  std::int32_t HelpContext() const noexcept;

 private:
  std::int32_t number_;
  std::string_view help_file_;
};

}  // namespace morvane
