#pragma once
// The base of everything the editor shows: a segment, a tile and the objects on a tile.
// For now it holds what the saved data needs of it: the call a child makes to mark
// the data that holds it as changed.

namespace DazIvoz {

class REBaseInstance {
 public:
  REBaseInstance() = default;
  virtual ~REBaseInstance() = default;
  REBaseInstance(const REBaseInstance&) = delete;
  REBaseInstance& operator=(const REBaseInstance&) = delete;

  // Marks the saved data that contains this node as changed; the base has none.
  virtual void _SetDirty() {}
};

}  // namespace DazIvoz
