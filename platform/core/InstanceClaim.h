#pragma once
// The static pointer through which other code reaches the one live component of a
// kind. The owner claims the pointer (usually in Awake) and gives it up when it goes:
// in OnDestroy, or in its destructor when it goes without its hooks. Giving up only
// clears a pointer that still names the owner, so a newer component that took over
// keeps it.
//
//   class Radar : public engine::Component {
//    public:
//     static Radar* Instance;
//    protected:
//     void Awake() override { claim_.Claim(); }
//     void OnDestroy() override { claim_.Release(); }
//    private:
//     engine::InstanceClaim<Radar> claim_{Instance, this};
//   };

namespace engine {

template <typename T>
class InstanceClaim {
 public:
  InstanceClaim(T*& slot, T* owner) : slot_(&slot), owner_(owner) {}
  InstanceClaim(const InstanceClaim&) = delete;
  InstanceClaim& operator=(const InstanceClaim&) = delete;
  ~InstanceClaim() { Release(); }

  void Claim() { *slot_ = owner_; }
  void Release() {
    if (*slot_ == owner_)
      *slot_ = nullptr;
  }

 private:
  T** slot_;
  T* owner_;
};

}  // namespace engine
