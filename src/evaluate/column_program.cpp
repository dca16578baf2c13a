/*
 * Turns a token program into a graph by replaying its stack with node numbers in place of values.
 * The walk starts at definition 0 and enters a sub-definition where it is first used. Each token
 * that yields a value is looked up by key, so a repeated expression gets the number of its first
 * node. Arguments are numbered before the operation that uses them, which lets one forward pass
 * compute the graph.
 */
#include "evaluate/column_program.h"

#include <bit>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "model/operators.h"

namespace morvane::internal {
namespace {

// A token makes at most one node, and a node takes up to two columns of 1 KB.
constexpr std::size_t kMaxColumnTokens = 4096;

class GraphBuilder {
 public:
  explicit GraphBuilder(const TokenProgram& program) : program_(program) {}

  ColumnProgram Build() && {
    AddDefinition(0);
    return std::move(nodes_);
  }

 private:
  // Leaves the definition's node on the stack.
  void AddDefinition(std::size_t number) {
    // A definition used again is not walked again; its node is pushed once more.
    if (definition_nodes_[number]) return stack_.push_back(*definition_nodes_[number]);
    for (const ModelToken& token : program_.definitions[number]) {
      if (token.kind == ModelToken::kSubDefinition) {
        AddDefinition(token.index);
      } else if (token.kind == ModelToken::kEndIf) {
        // With kIf and kEndTrue dropped, the stack holds the condition, the true value and the
        // false value here, in that order.
        AddNode({.kind = ModelToken::kOperation, .operation = &kSelect});
      } else if (token.kind != ModelToken::kIf && token.kind != ModelToken::kEndTrue) {
        AddNode(token);
      }
    }
    definition_nodes_[number] = stack_.back();
  }

  void AddNode(const ModelToken& token) {
    Node node{.token = token, .is_column = token.kind == ModelToken::kVariable};
    // The last argument is on top, so slots fill from the back: for a - b with nodes 0 and 1 on
    // the stack, slot 1 gets 1 and slot 0 gets 0. Unused slots stay 0, so they never make two keys
    // differ.
    for (std::size_t slot = node.arguments().size(); slot-- > 0; stack_.pop_back()) {
      node.argument_slots[slot] = stack_.back();
      node.is_column |= nodes_[stack_.back()].is_column;
    }
    const auto fresh = static_cast<NodeIndex>(nodes_.size());
    // An existing entry is left alone, so the index equals `fresh` just when the key is new.
    const NodeIndex index = known_.try_emplace(KeyOf(node), fresh).first->second;
    if (index == fresh) nodes_.push_back(node);
    stack_.push_back(index);
  }

  // Nodes with equal keys have equal values.
  using Key = std::tuple<ModelToken::Kind, std::size_t, std::uint64_t, std::uintptr_t,
                         std::uintptr_t, std::size_t, std::array<NodeIndex, kMaxArguments>>;

  // Constants are compared by their bits, which keeps 0.0 apart from -0.0.
  static Key KeyOf(const Node& node) {
    const ModelToken& token = node.token;
    return {token.kind,
            token.index,
            std::bit_cast<std::uint64_t>(token.constant),
            reinterpret_cast<std::uintptr_t>(token.operation),
            reinterpret_cast<std::uintptr_t>(token.statistic.read),
            token.statistic.variable,
            node.argument_slots};
  }

  const TokenProgram& program_;
  ColumnProgram nodes_;
  std::vector<NodeIndex> stack_;
  std::map<Key, NodeIndex> known_;
  std::array<std::optional<NodeIndex>, std::tuple_size_v<DefinitionTexts>> definition_nodes_;
};

}  // namespace

bool SuitsColumns(const TokenProgram& program) {
  return program.is_repeatable && program.token_count <= kMaxColumnTokens;
}

ColumnProgram MakeColumnProgram(const TokenProgram& program) {
  return GraphBuilder(program).Build();
}

}  // namespace morvane::internal
