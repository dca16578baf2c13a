// Numbers and dates as text. The input is a line of choices, a line to parse, then a display
// pattern.

#include <bit>
#include <cstdint>
#include <optional>

#include "harness.h"
#include "platform/date_text.h"
#include "platform/display_pattern.h"
#include "platform/number_text.h"

namespace morvane::fuzz {
namespace {

using namespace internal;

void Write(double value, std::string_view pattern) {
  // The texts are discarded. These calls stand outside Attempt, so they must accept any double,
  // NaN and infinities included, and any pattern without throwing.
  FormatGeneral(value, CurrentLocale());
  FormatGeneralDate(value, CurrentLocale());
  FormatWithPattern(value, pattern, CurrentLocale());

  static const UserLocale english;
  const std::optional<double> read = ParseNumber(FormatPlain(value), english);
  Require(read.has_value() == std::isfinite(value), "finite numbers alone can be read");
  // Compares bits because == would treat -0.0 and 0.0 as equal and miss a lost sign.
  Require(!read || std::bit_cast<std::uint64_t>(*read) == std::bit_cast<std::uint64_t>(value),
          "the plain form reads back to the same bits");
}

}  // namespace

void Fuzz(Choices input) {
  Choices choices(input.Line());
  ChooseLocale(choices);
  const std::string_view text = input.Line();
  const std::string_view pattern = input.Rest();

  Write(choices.Number(), pattern);
  for (const auto parse : {ParseNumber, ParseDate}) {
    if (const std::optional<double> value = parse(text, CurrentLocale())) {
      // Text that does not parse is no finding, but a parsed value must be finite. It then goes
      // through Write, so numbers and dates from the text are also tested for reading back.
      RequireFinite(*value);
      Write(*value, pattern);
    }
  }
}

}  // namespace morvane::fuzz
