/*
 * Builds a complete Model from a catalog entry: the dialect selects the table to search, and the
 * entry's texts, parameter names and closed form are then copied or moved into the model.
 */
#include "catalog/catalog.h"

#include <optional>
#include <utility>

#include "catalog/entry.h"
#include "catalog/terms.h"
#include "model/notation.h"
#include "morvane/error.h"
#include "platform/user_locale.h"

namespace morvane::internal {

Model MakeInternalModel(std::int32_t model_id, Dialect dialect) {
  std::optional<CatalogEntry> entry = dialect == Dialect::kSingleVariable
                                          ? FindSingleVariableModel(model_id)
                                          : FindMultiVariableModel(model_id);
  if (!entry) throw Error(mrvErrorInvalidModelID);

  Model model;
  model.type = mrvModelInternal;
  model.dialect = dialect;
  model.num_variables = entry->num_variables;
  for (std::size_t position = 0; position < entry->num_parameters; ++position) {
    model.parameter_names.push_back(ParameterName(position));
  }
  model.english_texts[0] = entry->equation;
  // Translated once, in the locale current at this call.
  model.local_texts[0] = EnglishToLocal(entry->equation, CurrentLocale());
  model.description = std::move(entry->description);
  // The equation serves as the label when the entry has none, so it is copied above and not moved.
  model.label = entry->label.value_or(entry->equation);
  model.closed_form = std::move(entry->form);
  return model;
}

}  // namespace morvane::internal
