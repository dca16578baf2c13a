/*
 * Builds the library's exceptions from an error number. Both constructors look up the text with
 * MessageOf and take the help file that SetErrorHelpFile last set on the same thread, so that call
 * has to come before the errors that should carry it. HelpContext is worked out from the stored
 * number on request.
 */
#include "morvane/error.h"

#include "platform/build_settings.h"
#include "platform/traps.h"

namespace morvane {
namespace {

// One table serves both error enums, so the number is held as a plain integer and not as either
// enum type.
struct Message {
  std::int32_t number;
  std::string_view text;
};

// Constant data, ready before any dynamic initialization, so an error thrown while other globals
// are being built still finds its text. The general text ends in a colon and a space because the
// detail is appended directly after it. The order matters only if two entries share a number: the
// first one wins.
constexpr Message kMessages[] = {
    {mrvErrorGeneral, "General Error: "},
    {mrvErrorInvalidKey, "Invalid key or index"},
    {mrvErrorDuplicateName,
     "The specified Name is already associated with an object in the DataCollection"},
    {mrvErrorSubscriptOutOfRange, "Subscript out of range"},
    {mrvErrorArraySizeExceeded, "Argument for rows or columns exceeds array size"},
    {mrvErrorNoObservations, "Array does not contain any observations"},
    {mrvErrorTooFewObservations, "Cannot calculate statistic, series has too few observations"},
    {mrvErrorStatisticMath, "Mathematical error occurred calculating requested statistic"},
    {mrvErrorObservationIndex, "Observation index out of bounds"},
    {mrvErrorFileWrite, "Error writing to file"},
    {mrvErrorFileRead, "Error reading from file"},
    {mrvErrorObservationCountMismatch,
     "The number of observations for included DataSeries objects must be equal to perform the "
     "requested operation"},
    {mrvErrorArrayDimensionMismatch,
     "The array dimensions must be equal to perform the requested operation"},
    {mrvErrorInvalidArrayDimensions, "Invalid array dimensions"},
    {mrvErrorModelSyntax, "Model definition error, invalid model syntax"},
    {mrvErrorModelCyclic, "Model definition error, cyclic expression in model was detected"},
    {mrvErrorModelUndefinedSubDefinition,
     "Model definition error, a reference was made to a model sub-definition that was not defined"},
    {mrvErrorModelMissingSubDefinition, "Model definition error, missing sub-definition"},
    {mrvErrorModelNoIndependentVariables,
     "Model definition error, no independent variables detected in model"},
    {mrvErrorModelMissingIndependentVariable,
     "Model definition error, at least one independent variable missing"},
    {mrvErrorModelNoParameters, "Model definition error, no fitting parameters detected in model"},
    {mrvErrorInvalidModelID, "Invalid ID for pre-defined model"},
    {mrvErrorModelNotDefined,
     "The model has not yet been defined, or the current definition is invalid"},
    {mrvErrorMissingSeriesX, "Missing independent data series X"},
    {mrvErrorMissingSeriesXn, "Missing independent data series"},
    {mrvErrorMissingSeriesY, "Missing dependent data series Y"},
    {mrvErrorInvalidPropertyValue, "Invalid property value"},
    {mrvErrorInvalidArgument, "Invalid argument"},
    {mrvErrorNotSolved, "The model is not solved, the requested property is not available"},
    {mrvErrorEvaluation, "Error evaluating the model"},
    {mrvErrorDerivative, "Error calculating the derivative"},
    {mrvErrorReadOnly, "The referenced object is read only"},
    {mrvErrorLocked,
     "Requested method or property is locked and cannot be accessed during solution"},
    {mrvErrorExternalModel, "Requested method or property is not valid for external models"},
    {mrvErrorTypeMismatch, "Type mismatch"},
    {mrvErrorTSLVersion, "Version of Tessaly specified in SaveTSL method is not supported"},
    {mrvErrorTempFileName, "Could not obtain temporary file name/path from the system"},
    {mrvErrorTempFileCreate, "Could not create temporary file"},
    {mrvErrorSplineRange, "X value is out of range of fitted spline"},
    {mrvErrorIntegral, "Error calculating the integral"},
    {mrvErrorTSLTooManyVariables,
     "The model you are exporting to Tessaly has more than 20 independent variables"},
    {mrvErrorExpectedVariantArray, "Expected variant array"},

    {InvalidArgumentError, "Invalid procedure call or argument"},
    {OverflowError, "Overflow"},
    {OutOfMemoryError, "Out of memory"},
    {SubscriptRangeError, "Subscript out of range"},
    {DivisionByZeroError, "Division by zero"},
    {TypeMismatchError, "Type mismatch"},
    {InvalidNullError, "Invalid use of Null"},
    {DuplicateKeyError, "This key is already associated with an element of this collection"},
};

// The failures of the numerical kernels have no message of their own.
constexpr std::string_view kDefaultMessage = "Numerical failure";

// The help context of mrvErrorGeneral. The library's other codes follow at the same distance as
// their numbers, so renumbering a code also moves its help topic.
constexpr std::int32_t kFirstHelpContext = 10001;

// Each thread has its own copy, which starts empty: setting it on one thread does not affect
// errors created on another. It is a view and owns no characters, so the text it is set to must
// outlive its use.
thread_local std::string_view error_help_file;

// Searches the table from the top, which is cheap enough for a path taken only when an error is
// built. A number without an entry is not a failure here: it gets the default text.
std::string MessageOf(std::int32_t number) {
  for (const Message& message : kMessages) {
    if (message.number == number) return std::string(message.text);
  }
  return std::string(kDefaultMessage);
}

}  // namespace

// The detail follows the message with nothing in between, so a caller who wants a separator after
// a text other than the general one must put it in the detail. An empty detail leaves the message
// as it stands in the table. The base class keeps its own copy of the joined text, so neither the
// temporary string nor the detail needs to outlive the constructor.
Error::Error(ErrorCodeEnum code, std::string_view detail)
    : std::runtime_error(MessageOf(code).append(detail)),
      number_(code),
      help_file_(error_help_file) {}

Error::Error(RunTimeErrorEnum number)
    : std::runtime_error(MessageOf(number)), number_(number), help_file_(error_help_file) {}

std::string Error::Source() const { return "Morvane"; }

// A code two above mrvErrorGeneral gives 10001 + 2 = 10003. Numbers that IsOwnCode rejects, such
// as those of another range, give 0 and not a context computed from an unrelated distance.
std::int32_t Error::HelpContext() const noexcept {
  return internal::IsOwnCode(number_) ? kFirstHelpContext + (number_ - mrvErrorGeneral) : 0;
}

void internal::SetErrorHelpFile() { error_help_file = kHelpFile; }

}  // namespace morvane
