/*
 * Turns a text field into a double by rewriting the file's separators as the user's and parsing
 * the result with the user's locale. A number is tried first, then a date.
 */
#include "data/field_reader.h"

#include "platform/date_text.h"
#include "platform/number_text.h"
#include "platform/traps.h"

namespace morvane::internal {
namespace {

// Every locale reads a slash, also one whose own separator is a blank.
std::string_view DateMark(const UserLocale& locale) {
  return locale.date_separator.empty() ? "/" : std::string_view(locale.date_separator);
}

}  // namespace

FieldReader::FieldReader(const FieldNotation& notation)
    : decimal_separator_(notation.decimal_separator), date_separator_(notation.date_separator) {
  const Variant& qualifier = notation.missing_qualifier;
  // A text qualifier is compared as text and other values as a number. Empty and Null set neither,
  // so nothing is then treated as missing.
  if (const auto* text = qualifier.GetIf<std::string>()) {
    missing_text_ = *text;
  } else if (!qualifier.IsEmpty() && !qualifier.IsNull()) {
    missing_number_ = ReportFailuresAs(mrvErrorTypeMismatch, [&] { return qualifier.ToDouble(); });
  }
}

std::optional<double> FieldReader::Read(std::string_view field) {
  if (field.empty()) return std::nullopt;
  const std::string_view as_number = Localize(field, decimal_separator_, DecimalMark(locale_));
  if (field != missing_text_ && as_number != missing_text_) {
    const std::optional<double> number = ParseNumber(as_number, locale_);
    // Without a missing number the comparison with the empty optional is true. A field that marks
    // a missing value is not rejected here but still tried as a date.
    if (number && number != missing_number_) return number;
  }
  // This starts from the field as written: one file's decimal point may also part its dates.
  return ParseDate(Localize(field, date_separator_, DateMark(locale_)), locale_);
}

std::string_view FieldReader::Localize(std::string_view field, std::string_view separator,
                                       std::string_view local_separator) {
  // An empty separator must not reach the loop, where it would be found at 0 forever without
  // shortening the field.
  if (separator.empty() || separator == local_separator) return field;
  localized_.clear();
  for (auto at = field.find(separator); at != field.npos; at = field.find(separator)) {
    localized_.append(field.substr(0, at)).append(local_separator);
    field.remove_prefix(at + separator.size());
  }
  return localized_.append(field);
}

}  // namespace morvane::internal
