#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "morvane/variant.h"
#include "platform/user_locale.h"

namespace morvane::internal {

// How a file writes its values. An empty separator stands for the user's.
struct FieldNotation {
  std::string decimal_separator;
  std::string date_separator;
  Variant missing_qualifier = {};
};

// Reads the fields of a data file. Use it inside a CheckedArithmetic scope.
class FieldReader {
 public:
  // Throws mrvErrorTypeMismatch for a missing qualifier that is an array or an error value.
  explicit FieldReader(const FieldNotation& notation);

  bool has_missing_qualifier() const { return !missing_text_.empty() || missing_number_; }

  // The number that `field` spells unless it marks a missing value, or else the serial number of
  // the date that it spells.
  std::optional<double> Read(std::string_view field);

 private:
  // `field` with each `separator` replaced by the user's. Valid until the next call.
  std::string_view Localize(std::string_view field, std::string_view separator,
                            std::string_view local_separator);

  const UserLocale& locale_ = CurrentLocale();
  std::string decimal_separator_;
  std::string date_separator_;
  std::string missing_text_;
  std::optional<double> missing_number_;
  std::string localized_;
};

}  // namespace morvane::internal
