/*
 * Turns the parser's calls into postfix tokens, appended to whichever definition is current, under
 * one limit for all definitions together. Parameters get provisional numbers as they are met.
 * Finish puts them in order of spelling and rewrites the tokens to match, so it must be the last
 * call.
 */
#include "model/program_builder.h"

#include "model/operators.h"
#include "morvane/error.h"

namespace morvane::internal {
namespace {

constexpr std::size_t kMaxTokens = 32767;

}  // namespace

void ProgramBuilder::AppendConstant(double value) {
  Append({.kind = ModelToken::kConstant, .constant = value});
}

void ProgramBuilder::AppendVariable(std::size_t variable) {
  compilation_.variables_used.set(variable);
  Append({.kind = ModelToken::kVariable, .index = variable});
}

void ProgramBuilder::AppendStatistic(const DataStatistic& statistic) {
  Append({.kind = ModelToken::kStatistic, .statistic = statistic});
}

void ProgramBuilder::AppendSubDefinition(std::size_t number) {
  Append({.kind = ModelToken::kSubDefinition, .index = number});
}

void ProgramBuilder::AppendOperation(const Operation& operation) {
  if (operation.name == "rnd") compilation_.program.is_repeatable = false;
  // The operands must have been appended already, as back() needs a token to look at.
  const ModelToken& last = tokens().back();
  const bool is_square =
      operation.name == "^" && last.kind == ModelToken::kConstant && last.constant == 2;
  // In postfix order a constant in last place is the whole right operand, so x, 2, ^ becomes x,
  // kSquare. After the pop `last` refers to nothing, hence the test before it. The popped token
  // still counts towards the limit.
  if (is_square) tokens().pop_back();
  Append({.kind = ModelToken::kOperation, .operation = is_square ? &kSquare : &operation});
}

void ProgramBuilder::AppendParameter(const std::string& name, const std::string& spelling) {
  const auto [entry, is_new] = number_by_name_.try_emplace(name, number_by_name_.size());
  // After Rate, a later RATE finds the same entry and leaves the first spelling in place.
  if (is_new) number_by_spelling_.emplace(spelling, entry->second);
  Append({.kind = ModelToken::kParameter, .index = entry->second});
}

// The position counts within the current definition, so SetJump must be called while that one is
// current.
std::size_t ProgramBuilder::AppendControl(ModelToken::Kind kind) {
  Append({.kind = kind});
  return tokens().size() - 1;
}

Compilation ProgramBuilder::Finish() && {
  // If b is met before a, they are numbered 0 and 1. The map yields a first, so positions becomes
  // {1, 0} and the names {a, b}.
  std::vector<std::size_t> positions(number_by_spelling_.size());
  for (const auto& [spelling, number] : number_by_spelling_) {
    positions[number] = compilation_.parameter_names.size();
    compilation_.parameter_names.push_back(spelling);
  }
  for (std::vector<ModelToken>& definition : compilation_.program.definitions) {
    for (ModelToken& token : definition) {
      if (token.kind == ModelToken::kParameter) token.index = positions[token.index];
    }
  }
  return std::move(compilation_);
}

void ProgramBuilder::Append(const ModelToken& token) {
  if (++compilation_.program.token_count > kMaxTokens) throw Error(mrvErrorModelSyntax);
  tokens().push_back(token);
}

}  // namespace morvane::internal
