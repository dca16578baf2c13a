#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "model/compiler.h"
#include "model/token_program.h"

namespace morvane::internal {

// Collects the tokens that the parser emits, and numbers the parameters. An Append member throws
// mrvErrorModelSyntax when the program grows too long.
class ProgramBuilder {
 public:
  void AppendConstant(double value);
  void AppendVariable(std::size_t variable);
  void AppendStatistic(const DataStatistic& statistic);
  void AppendSubDefinition(std::size_t number);
  void AppendOperation(const Operation& operation);

  // `name` is `spelling` in lower case. A parameter keeps its first spelling.
  void AppendParameter(const std::string& name, const std::string& spelling);

  // Returns the token's position.
  std::size_t AppendControl(ModelToken::Kind kind);
  void SetJump(std::size_t from, std::size_t to) { tokens()[from].index = to; }

  // Sends the next tokens to definition `number`, and returns where they went until now.
  std::size_t SwitchDefinition(std::size_t number) { return std::exchange(definition_, number); }

  Compilation Finish() &&;

 private:
  std::vector<ModelToken>& tokens() { return compilation_.program.definitions[definition_]; }
  void Append(const ModelToken& token);

  Compilation compilation_;
  std::size_t definition_ = 0;

  // Until Finish, parameters are numbered in the order in which they were met.
  std::map<std::string, std::size_t> number_by_name_;
  std::map<std::string, std::size_t> number_by_spelling_;
};

}  // namespace morvane::internal
