#include "platform/core/ObjectId.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Slots are only ever emptied (every object removes itself when it goes), never
// reset: keeping the generations is what makes an old id stay null for good.
struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Table& Shared() {
  static Table table;
  return table;
}
}  // namespace

ObjectId ObjectRegistry::Add(Object* object) {
  Table& t = Shared();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
  Table& t = Shared();
  if (id.index == 0 || id.index >= t.slots.size())
    return;
  Slot& s = t.slots[id.index];
  if (s.generation != id.generation || s.object == nullptr)
    return;
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0)
    s.generation = 1;
  t.free.push_back(id.index);
  --t.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  const Table& t = Shared();
  if (id.index == 0 || id.index >= t.slots.size())
    return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() {
  return Shared().live;
}

}  // namespace engine
