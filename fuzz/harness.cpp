/*
 * Connects libFuzzer to the Fuzz function of whichever fuzzer is linked in, and supplies the
 * locale and the checks that the fuzzers share. Each input first reseeds the random numbers and
 * then runs Fuzz. The library reads its locale through CurrentLocale, which follows a pointer that
 * ChooseLocale moves. That pointer outlives an input, so a fuzzer that depends on the locale must
 * choose one each time.
 */
#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "evaluate/built_in_functions.h"
#include "platform/locales.h"

namespace morvane::fuzz {
namespace {

using internal::UserLocale;

std::vector<UserLocale> MakeLocales() {
  UserLocale german = internal::German();
  german.list_separator = ";";

  UserLocale blank = german;
  blank.thousands_separator = blank.date_separator = blank.am = blank.pm = "";
  blank.twelve_hour_clock = true;
  blank.currency_symbol_first = false;

  UserLocale wide;
  wide.decimal_separator = "٫";
  wide.list_separator = "؛";
  wide.thousands_separator = "\u202F";
  wide.date_separator = "年";
  wide.date_order = internal::DateOrder::kYearMonthDay;
  wide.twelve_hour_clock = true;
  wide.pm = "午後";
  wide.months[0] = wide.short_months[0] = "1月";

  // Windows lets a user set any of these.
  UserLocale clashing;
  clashing.list_separator = clashing.thousands_separator = ".";
  clashing.date_separator = clashing.time_separator = ".";
  UserLocale absurd;
  // Empty separators and an empty month name, together with separators that also occur inside
  // numbers: an exponent letter, a digit and a minus sign.
  absurd.decimal_separator = absurd.time_separator = absurd.months[1] = "";
  absurd.list_separator = "e";
  absurd.thousands_separator = "0";
  absurd.date_separator = "-";

  return {internal::English(), german, blank, wide, clashing, absurd};
}

// Must stay above chosen_locale, whose initializer takes the address of the first element. The
// vector is const, so that address and those handed out later stay valid.
const std::vector<UserLocale> kLocales = MakeLocales();
const UserLocale* chosen_locale = &kLocales.front();

// So that an input does the same whatever ran before it.
void SeedRandomNumbers() {
  constexpr double kSeed = -1;
  internal::FindFunction("rnd", internal::Dialect::kSingleVariable)->at_point(&kSeed);
}

}  // namespace

void ChooseLocale(Choices& choices) { chosen_locale = &choices.OneOf(kLocales); }

void Require(bool is_kept, const char* promise) {
  if (is_kept) return;
  // Ends the process instead of throwing, so no handler on the way up can absorb the finding.
  std::fprintf(stderr, "ERROR: broken promise: %s\n", promise);
  std::abort();
}

void RequireIntended(const Error& error) {
  // Standard library messages often carry a qualified name with "::", so the library's own error
  // texts must contain neither fragment.
  const std::string_view text = error.what();
  Require(text.find("::") == text.npos && text.find("bad optional") == text.npos, error.what());
}

}  // namespace morvane::fuzz

// The linker takes this in place of the library's, which is fixed for the life of a thread.
const morvane::internal::UserLocale& morvane::internal::CurrentLocale() {
  return *fuzz::chosen_locale;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  morvane::fuzz::SeedRandomNumbers();
  morvane::fuzz::Fuzz(morvane::fuzz::Choices({data, size}));
  return 0;
}
