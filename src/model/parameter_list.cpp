/*
 * Writes the state of a collection that is shared with the host by pointer: its items, their
 * estimates and results, and the covariance. Estimates and results are matched to items by
 * position alone, so they must come in the order in which the parameters were added. There may be
 * fewer of them than items but not more, since the index is not checked.
 */
#include "model/parameter_list.h"

#include <algorithm>

namespace morvane::internal {

ParameterList::ParameterList() : collection_(new RegressionParameters) {}

void ParameterList::AddParameter(const std::string& name) {
  collection_->items_.push_back(
      std::shared_ptr<RegressionParameter>(new RegressionParameter(name)));
}

void ParameterList::ClearParameters() {
  collection_->items_.clear();
  // CalculateCovariance takes an empty covariance to mean unsolved, so the old one must go with
  // its items.
  collection_->covariance_.clear();
}

bool ParameterList::UsesDefaultEstimates() const {
  return std::ranges::none_of(collection_->items_,
                              [](const auto& parameter) { return parameter->is_user_estimate_; });
}

void ParameterList::SetComputedEstimates(std::span<const double> estimates) {
  for (std::size_t i = 0; i < estimates.size(); ++i) {
    collection_->items_[i]->initial_estimate_ = estimates[i];
  }
}

void ParameterList::SetSolved(std::span<const Result> results, const Matrix& covariance) {
  collection_->covariance_ = covariance.elements();
  for (std::size_t i = 0; i < results.size(); ++i) collection_->items_[i]->result_ = results[i];
}

void ParameterList::SetUnsolved() {
  collection_->covariance_.clear();
  for (const auto& parameter : collection_->items_) parameter->result_.reset();
}

}  // namespace morvane::internal
