#pragma once
// What a node needs of the editor controller: the selection and the queue of operations
// that run at the start of the next frame (nodes never change a list the GUI is drawing).
// The controller installs itself with SetCurrent; with none installed, a node's requests
// are dropped, which is what a node shown outside the editor wants.

#include <functional>

namespace DazIvoz {

class REBaseInstance;

class REEditorHost {
 public:
  virtual ~REEditorHost() = default;
  virtual void SetSelectedHeirarchyObject(REBaseInstance& node) = 0;
  virtual void UnselectObjectIfSelected(REBaseInstance& node) = 0;
  virtual bool IsObjectSelected(const REBaseInstance& node) const = 0;
  virtual void QueueGUIOperation(std::function<void()> operation) = 0;

  static REEditorHost* Current();
  static void SetCurrent(REEditorHost* host);
};

}  // namespace DazIvoz
