#pragma once
// One list of a parent node's child nodes of one kind, kept in step with the model's list
// through its creation and removal notices: a new model child gets a node, a removed one
// loses the first node that shows it (a notice for a child not shown is ignored).

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "editor/kit/REScopedSubscription.h"

namespace DazIvoz {

template <class Node, class Model>
class REChildNodes {
 public:
  using Make = std::function<std::unique_ptr<Node>(std::shared_ptr<Model>)>;
  using Placed = std::function<void(Node&)>;

  void Bind(const std::vector<std::shared_ptr<Model>>& models,
            engine::Event<std::shared_ptr<Model>>& created,
            engine::Event<std::shared_ptr<Model>>& removed, Make make, Placed placed) {
    m_Make = std::move(make);
    m_Placed = std::move(placed);
    for (const auto& model : models)
      Nodes.push_back(m_Make(model));
    m_Created.Subscribe(created, [this](std::shared_ptr<Model> model) {
      Nodes.push_back(m_Make(model));
      m_Placed(*Nodes.back());
    });
    m_Removed.Subscribe(removed, [this](std::shared_ptr<Model> model) {
      auto found = std::find_if(Nodes.begin(), Nodes.end(),
                                [&](const auto& node) { return node->Data == model; });
      if (found != Nodes.end()) {
        (*found)->_RemoveFromScene();
        Nodes.erase(found);
      }
    });
  }

  std::vector<std::unique_ptr<Node>> Nodes;

 private:
  Make m_Make;
  Placed m_Placed;
  REScopedSubscription<std::shared_ptr<Model>> m_Created;
  REScopedSubscription<std::shared_ptr<Model>> m_Removed;
};

}  // namespace DazIvoz
