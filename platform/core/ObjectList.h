#pragma once
// The ordered, owning list of an object's children or a scene's roots.
// Taking an object out costs the same however long the list is: its slot is
// emptied, and the gaps are closed up once they make up half of the list, or
// when the list is next read by position. Iteration skips the gaps. Internal to
// platform/core; the tree's public faces are GameObject, Transform and Scene.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ObjectList {
 public:
  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;
  ~ObjectList();

  std::size_t size() const { return slots_.size() - gaps_; }
  bool empty() const { return size() == 0; }
  // The object at a position in order, or null past the end.
  GameObject* at(std::size_t index) const;
  std::size_t indexOf(const GameObject& object) const;

  void push_back(std::unique_ptr<GameObject> object);
  // At a position in order (clamped to the end).
  void insert(std::size_t index, std::unique_ptr<GameObject> object);
  // Null when the object is not in this list.
  std::unique_ptr<GameObject> take(GameObject& object);
  void clear();

  class iterator {
   public:
    iterator(const ObjectList* list, std::size_t slot) : list_(list), slot_(slot) { Skip(); }
    GameObject* operator*() const { return list_->slots_[slot_].get(); }
    iterator& operator++() {
      ++slot_;
      Skip();
      return *this;
    }
    bool operator==(const iterator& o) const { return slot_ == o.slot_; }

   private:
    void Skip() {
      while (slot_ < list_->slots_.size() && !list_->slots_[slot_])
        ++slot_;
    }
    const ObjectList* list_;
    std::size_t slot_;
  };
  iterator begin() const { return {this, 0}; }
  // The end as the list is now: what is added during an iteration is not reached.
  iterator end() const { return {this, slots_.size()}; }

 private:
  // Closes the gaps, unless a walk of the tree is under way (its positions would move).
  void Compact() const;

  mutable std::vector<std::unique_ptr<GameObject>> slots_;
  mutable std::size_t gaps_ = 0;
};

}  // namespace engine
