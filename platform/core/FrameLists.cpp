/*
 * Refresh fills the three lists in one walk and writes into each component its index in every list
 * it joins. Forget uses those indexes to blank a leaving component's entries without a search. A
 * static flag spares MayHaveStarters its scan of the Start list once a scan has found nothing to
 * start, until a wake, an enable or a new walk sets it again.
 */
#include "platform/core/FrameLists.h"

#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/TreeWalk.h"

namespace engine {

FrameLists::FrameLists(const SceneSystem& scenes) : scenes_(scenes) {
  current_ = this;
  startersMayWait_ = true;
}

FrameLists::~FrameLists() {
  if (current_ == this)
    current_ = nullptr;
}

void FrameLists::Refresh() {
  if (walked_ && walkedAt_ == TreeWalk::Changes())
    return;
  for (auto& list : lists_)
    list.clear();
  scenes_.VisitComponents(false, [this](Component& c) {
    const auto add = [&](Phase phase) {
      auto& list = lists_[static_cast<std::size_t>(phase)];
      c.frameSlots_[static_cast<std::size_t>(phase)] = static_cast<std::uint32_t>(list.size());
      list.push_back(&c);
    };
    add(Phase::Start);
    if (c.ownUpdate_)
      add(Phase::Update);
    if (c.ownLateUpdate_)
      add(Phase::LateUpdate);
    return true;
  });
  walked_ = true;
  walkedAt_ = TreeWalk::Changes();
  startersMayWait_ = true;  // what joined may never have started
  ++walks_;
}

bool FrameLists::MayHaveStarters() {
  if (!startersMayWait_)
    return false;
  for (Component* c : Of(Phase::Start))
    if (c != nullptr && Lifecycle::CanStart(*c))
      return true;
  // None now; only a wake or an enable makes one from here on.
  startersMayWait_ = false;
  return false;
}

void FrameLists::Forget(Component& c) {
  if (current_ == nullptr)
    return;
  for (std::size_t p = 0; p < kPhaseCount; ++p) {
    auto& list = current_->lists_[p];
    // The slot may date from an earlier walk or from a list this component never joined, so an
    // entry is struck only if it still holds this component.
    const std::uint32_t slot = c.frameSlots_[p];
    if (slot < list.size() && list[slot] == &c)
      list[slot] = nullptr;
  }
}

}  // namespace engine
