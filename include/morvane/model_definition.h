#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace morvane {

// Where a model comes from: text, the catalog, or the host's handlers.
enum ModelTypeEnum : std::int32_t { mrvModelUser = 0, mrvModelInternal = 1, mrvModelExternal = 2 };

// The notation of model text: "." in numbers and "," between arguments, or the decimal and list
// separators of the user's locale.
enum InputLocaleEnum : std::int32_t { mrvLocaleEnglish = 0, mrvLocaleLocal = 1 };

// The text of a model: the expression Y, and up to nine sub-definitions that Y and each other may
// name as F1 to F9. It only stores text; DefineUserModelSub checks it. See docs/model-language.md.
class ModelDefinition {
 public:
  std::string Y() const { return texts_[0]; }
  std::string F1() const { return texts_[1]; }
  std::string F2() const { return texts_[2]; }
  std::string F3() const { return texts_[3]; }
  std::string F4() const { return texts_[4]; }
  std::string F5() const { return texts_[5]; }
  std::string F6() const { return texts_[6]; }
  std::string F7() const { return texts_[7]; }
  std::string F8() const { return texts_[8]; }
  std::string F9() const { return texts_[9]; }

  void SetY(std::string text) { texts_[0] = std::move(text); }
  void SetF1(std::string text) { texts_[1] = std::move(text); }
  void SetF2(std::string text) { texts_[2] = std::move(text); }
  void SetF3(std::string text) { texts_[3] = std::move(text); }
  void SetF4(std::string text) { texts_[4] = std::move(text); }
  void SetF5(std::string text) { texts_[5] = std::move(text); }
  void SetF6(std::string text) { texts_[6] = std::move(text); }
  void SetF7(std::string text) { texts_[7] = std::move(text); }
  void SetF8(std::string text) { texts_[8] = std::move(text); }
  void SetF9(std::string text) { texts_[9] = std::move(text); }

  // Free text, which SaveTSL writes with the model.
  std::string Description() const { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }

 private:
  std::array<std::string, 10> texts_;
  std::string description_;
};

}  // namespace morvane
