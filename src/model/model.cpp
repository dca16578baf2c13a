/*
 * Converts between the ten named texts of a ModelDefinition and an array whose index is the
 * sub-definition number.
 */
#include "model/model.h"

namespace morvane::internal {

DefinitionTexts TextsOf(const ModelDefinition& definition) {
  // The order here must agree with MakeDefinition. An entry left out would still compile, shift
  // the later texts and leave the last one empty.
  return {definition.Y(),  definition.F1(), definition.F2(), definition.F3(), definition.F4(),
          definition.F5(), definition.F6(), definition.F7(), definition.F8(), definition.F9()};
}

ModelDefinition MakeDefinition(const DefinitionTexts& texts, const std::string& description) {
  ModelDefinition definition;
  definition.SetY(texts[0]);
  definition.SetF1(texts[1]);
  definition.SetF2(texts[2]);
  definition.SetF3(texts[3]);
  definition.SetF4(texts[4]);
  definition.SetF5(texts[5]);
  definition.SetF6(texts[6]);
  definition.SetF7(texts[7]);
  definition.SetF8(texts[8]);
  definition.SetF9(texts[9]);
  definition.SetDescription(description);
  return definition;
}

}  // namespace morvane::internal
