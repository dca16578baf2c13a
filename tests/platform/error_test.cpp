/*
 * Checks what an Error carries and how failures are translated at the borders of the library. The
 * first tests cover the number, text, help context and help file; the last one passes three
 * throwing functions, one for each kind of failure, through the wrappers.
 */
#include "morvane/error.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <thread>

#include "platform/build_settings.h"
#include "platform/traps.h"
#include "support/errors.h"

namespace morvane::internal {
namespace {

TEST(Error, CarriesNumberMessageAndHelpContext) {
  // For the library's own codes the help context follows the number: 0x80040219 is 25 above
  // 0x80040200 and gives 10025. A run-time error such as 94 keeps its plain number and has no help
  // context. Extra text is appended as it is, hence the space before X2.
  const struct {
    Error error;
    std::uint32_t number;
    const char* description;
    std::int32_t help_context;
  } cases[] = {{Error(mrvErrorGeneral, "Overflow"), 0x80040201, "General Error: Overflow", 10001},
               {Error(mrvErrorMissingSeriesXn, " X2"), 0x80040219,
                "Missing independent data series X2", 10025},
               {Error(mrvErrorExpectedVariantArray), 0x8004022A, "Expected variant array", 10042},
               {Error(InvalidNullError), 94, "Invalid use of Null", 0}};
  for (const auto& [error, number, description, help_context] : cases) {
    EXPECT_EQ(static_cast<std::uint32_t>(error.Number()), number);
    EXPECT_EQ(error.Description(), description);
    EXPECT_EQ(error.HelpContext(), help_context);
    EXPECT_EQ(error.Source(), "Morvane");
  }
}

TEST(Error, HasAMessageOfItsOwnForEveryCode) {
  std::set<std::string> messages = {Error(NumericFailureError).what()};
  // The loop relies on the codes being consecutive. Inserting fails on a repeated message, and the
  // one already in the set may not be shared either.
  for (std::int32_t code = mrvErrorGeneral; code <= mrvErrorExpectedVariantArray; ++code) {
    EXPECT_TRUE(messages.insert(Error(static_cast<ErrorCodeEnum>(code)).what()).second) << code;
  }
}

TEST(Error, NamesTheHelpFileOnlyOnAThreadThatSetIt) {
  SetErrorHelpFile();
  const Error error(mrvErrorLocked);
  // An error takes the help file of the thread that creates it and keeps it when read on another
  // one.
  std::thread([&] {
    EXPECT_EQ(Error(mrvErrorLocked).HelpFile(), "");
    EXPECT_EQ(error.HelpFile(), kHelpFile);
  }).join();
}

void ThrowOwnCode() { throw Error(mrvErrorInvalidKey); }
void ThrowOverflow() { throw Error(OverflowError); }
void ThrowOutOfMemory() { throw std::bad_alloc(); }

TEST(Traps, MapFailuresEachInTheirWay) {
  EXPECT_ERROR_TEXT(WrapFailures(ThrowOwnCode), "General Error: Invalid key or index");

  // The library's own codes pass unchanged, while run-time errors and foreign exceptions become
  // the general error with their message as its detail.
  EXPECT_ERROR(PassOwnCodes(ThrowOwnCode), mrvErrorInvalidKey);
  EXPECT_ERROR_TEXT(PassOwnCodes(ThrowOverflow), "General Error: Overflow");
  EXPECT_ERROR_TEXT(PassOwnCodes(ThrowOutOfMemory), "General Error: Out of memory");

  EXPECT_ERROR(ReportFailuresAs(mrvErrorFileRead, ThrowOwnCode), mrvErrorFileRead);

  EXPECT_ERROR(MapFailure(OverflowError, mrvErrorIntegral, ThrowOverflow), mrvErrorIntegral);
  EXPECT_ERROR(MapFailure(OverflowError, mrvErrorIntegral, ThrowOwnCode), mrvErrorInvalidKey);
  // Only the named error is mapped. An overflow is no type mismatch, so it ends as the general
  // error.
  EXPECT_ERROR(MapFailure(TypeMismatchError, mrvErrorIntegral, ThrowOverflow), mrvErrorGeneral);
}

}  // namespace
}  // namespace morvane::internal
