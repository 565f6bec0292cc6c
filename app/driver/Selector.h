#pragma once
// Finds the element a scenario or a test means: by node name, by path, by a
// component field that refers to it, by the handler a button is bound to, by
// the operation or the item of an operation area, or by the bag slot of an item.
#include <string>

namespace engine {
class Node;
}

namespace app {

struct Selector {
  enum class Kind { Node, Path, Field, Button, Operation, Gives, Slot };
  Kind kind = Kind::Node;
  std::string value;

  std::string Describe() const;
};

// The active element meant, or nullptr. Nodes of the running level and its
// pop-ups are preferred, then the windows.
engine::Node* Resolve(const Selector& selector);

// The first active node of that name, in the search order above.
engine::Node* FindActiveNode(const std::string& name);

}  // namespace app
