/*
 * Converts a Variant to a number, a text or an array by testing which type it holds. Numbers in
 * text are parsed, and doubles and dates written, by the current thread's locale. A value that no
 * branch accepts ends in a conversion error, which sets Null apart from a wrong type.
 */
#include "morvane/variant.h"

#include <optional>
#include <utility>

#include "platform/checked_arithmetic.h"
#include "platform/date_text.h"
#include "platform/number_text.h"

namespace morvane {
namespace {

Error ConversionError(const Variant& value) {
  return Error(value.IsNull() ? InvalidNullError : TypeMismatchError);
}

}  // namespace

const Array<Variant>& Variant::AsArray() const {
  if (!IsArray()) throw Error(mrvErrorExpectedVariantArray);
  return *GetIf<Array<Variant>>();
}

Array<Variant>& Variant::AsArray() {
  // as_const picks the const overload; without it this would call itself forever. Casting const
  // away is allowed because this object is not const.
  return const_cast<Array<Variant>&>(std::as_const(*this).AsArray());
}

double Variant::ToDouble() const {
  if (const auto* number = GetIf<double>()) return *number;
  if (const auto* date = GetIf<Date>()) return date->serial;
  // True counts as -1, not 1.
  if (const auto* flag = GetIf<bool>()) return *flag ? -1 : 0;
  if (IsEmpty()) return 0;

  const internal::CheckedArithmetic arithmetic;
  if (const auto* integer = GetIf<std::int64_t>()) {
    return arithmetic.Check(static_cast<double>(*integer));
  }
  if (const auto* text = GetIf<std::string>()) {
    // Text that is no number falls through to the type mismatch below.
    if (const auto number = internal::ParseNumber(*text, internal::CurrentLocale())) return *number;
  }
  throw ConversionError(*this);
}

std::string Variant::ToText() const {
  if (const auto* text = GetIf<std::string>()) return *text;
  if (const auto* integer = GetIf<std::int64_t>()) return std::to_string(*integer);
  if (const auto* flag = GetIf<bool>()) return *flag ? "True" : "False";
  if (IsEmpty()) return "";

  const internal::CheckedArithmetic arithmetic;
  const internal::UserLocale& locale = internal::CurrentLocale();
  if (const auto* number = GetIf<double>()) return internal::FormatGeneral(*number, locale);
  if (const auto* date = GetIf<Date>()) return internal::FormatGeneralDate(date->serial, locale);
  throw ConversionError(*this);
}

}  // namespace morvane
