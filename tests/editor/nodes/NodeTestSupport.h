/*
 * Lets node tests drive selection and mesh loading without the real editor. A node finds the host
 * through REEditorHost's current pointer and queues its work there; nothing happens until the test
 * calls RunPending, which may then change the selection. NodeFixture looks up Missing and Failing
 * at each load, so a test can fill them after SetUp, and it gathers logged errors in Errors.
 */
#pragma once
// A stand-in editor controller that records selection and runs the queued operations
// the way the editor does (most recently queued first), and a mesh source that makes a
// box for every path except the ones a test marks missing or failing.

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/nodes/REBaseInstance.h"
#include "editor/nodes/REEditorHost.h"
#include "editor/nodes/REMeshLoader.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/EngineFixture.h"

namespace DazIvoz::testing {

class FakeEditorHost : public REEditorHost {
 public:
  FakeEditorHost() { REEditorHost::SetCurrent(this); }
  ~FakeEditorHost() override { REEditorHost::SetCurrent(nullptr); }

  void SetSelectedHeirarchyObject(REBaseInstance& node) override {
    // Selecting a node twice adds no second entry and does not repeat the focus callback.
    if (!node._Selected) {
      node._Selected = true;
      Selected.push_back(&node);
      node._OnGainedFocusInHeirarchy();
    }
  }
  void UnselectObjectIfSelected(REBaseInstance& node) override {
    // List and flag are both updated before the callback, so the node already counts as unselected
    // when it runs.
    std::erase(Selected, &node);
    if (node._Selected) {
      node._Selected = false;
      node._OnLostFocusInHeirarchy();
    }
  }
  bool IsObjectSelected(const REBaseInstance& node) const override {
    return std::find(Selected.begin(), Selected.end(), &node) != Selected.end();
  }
  void QueueGUIOperation(std::function<void()> operation) override {
    Pending.push_back(std::move(operation));
  }
  // The start of the next frame.
  void RunPending() {
    // Moved out first, so an operation that queues another leaves it for the next call and does
    // not disturb this loop.
    auto pending = std::move(Pending);
    Pending.clear();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
      (*it)();
  }

  std::vector<REBaseInstance*> Selected;
  std::vector<std::function<void()>> Pending;
};

class NodeFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    REMeshLoader::SetSource(
        [this](const std::string& path) -> engine::GameObject* {
          // Checked before Missing, so a path in both sets throws. The existence check below
          // ignores Failing: such a mesh exists but cannot be read.
          if (Failing.count(path) != 0)
            throw std::runtime_error("unreadable mesh");
          if (Missing.count(path) != 0)
            return nullptr;
          engine::GameObject* object = engine::GameObject::Create(path);
          object->AddComponent<engine::MeshFilter>(engine::Mesh::Box({1, 1, 1}));
          return object;
        },
        [this](const std::string& path) { return Missing.count(path) == 0; });
    m_Sink = engine::Console::AddSink([this](const engine::LogEntry& entry) {
      if (entry.type == engine::LogType::Error)
        Errors.push_back(entry.message);
    });
  }
  void TearDown() override {
    // The sink captures this fixture and must not outlive it.
    engine::Console::RemoveSink(m_Sink);
    EngineFixture::TearDown();
  }

  std::set<std::string> Missing;
  std::set<std::string> Failing;
  std::vector<std::string> Errors;

 private:
  int m_Sink = 0;
};

inline REKeys Keys(std::initializer_list<REKey> held, std::initializer_list<REKey> pressed = {}) {
  REKeys keys;
  for (REKey key : held)
    keys.Hold(key);
  for (REKey key : pressed)
    keys.Press(key);
  return keys;
}

}  // namespace DazIvoz::testing
