/*
 * Each object stores its slot number, so it can be found and removed without a search. Removal
 * leaves an empty slot, counted in gaps_, and Compact later closes the gaps and renumbers the
 * objects. While a TreeWalk is active Compact does nothing, so reads by position must cope with
 * gaps.
 */
#include "platform/core/ObjectList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TreeWalk.h"

namespace engine {

ObjectList::~ObjectList() {
  clear();
}

GameObject* ObjectList::at(std::size_t index) const {
  if (index >= size())
    return nullptr;
  Compact();
  if (gaps_ == 0)
    return slots_[index].get();
  // With A, gap, B, position 1 passes A, skips the gap without counting it and returns B.
  for (const auto& s : slots_)  // during a walk: count past the gaps
    if (s && index-- == 0)
      return s.get();
  return nullptr;
}

std::size_t ObjectList::indexOf(const GameObject& object) const {
  Compact();
  std::size_t index = 0;
  for (std::size_t i = 0; i < object.slot_ && i < slots_.size(); ++i)
    index += slots_[i] ? 1 : 0;
  return gaps_ == 0 ? object.slot_ : index;
}

void ObjectList::push_back(std::unique_ptr<GameObject> object) {
  object->slot_ = slots_.size();
  slots_.push_back(std::move(object));
}

void ObjectList::insert(std::size_t index, std::unique_ptr<GameObject> object) {
  Compact();
  // Gaps left after Compact mean a walk is active and slots must not shift, so the object is
  // appended whatever the index.
  if (gaps_ != 0 || index >= slots_.size()) {
    push_back(std::move(object));
    return;
  }
  slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
  for (std::size_t i = index; i < slots_.size(); ++i)
    slots_[i]->slot_ = i;
}

std::unique_ptr<GameObject> ObjectList::take(GameObject& object) {
  const std::size_t slot = object.slot_;
  // The slot number may refer to another list, so the pointer is compared too.
  if (slot >= slots_.size() || slots_[slot].get() != &object)
    return nullptr;
  std::unique_ptr<GameObject> owned = std::move(slots_[slot]);
  if (slot + 1 == slots_.size()) {
    slots_.pop_back();
  } else {
    ++gaps_;
    // Of 4 slots, 2 gaps stay and a third triggers compaction.
    if (gaps_ * 2 > slots_.size())
      Compact();
  }
  return owned;
}

void ObjectList::clear() {
  // One by one from the back: a destructor that looks at the list finds it whole.
  while (!slots_.empty()) {
    std::unique_ptr<GameObject> last = std::move(slots_.back());
    slots_.pop_back();
    last.reset();
  }
  gaps_ = 0;
}

void ObjectList::Compact() const {
  if (gaps_ == 0 || TreeWalk::Active())
    return;
  std::erase_if(slots_, [](const std::unique_ptr<GameObject>& s) { return !s; });
  for (std::size_t i = 0; i < slots_.size(); ++i)
    slots_[i]->slot_ = i;
  gaps_ = 0;
}

}  // namespace engine
