#pragma once
// A latch for "open this now, or as soon as it exists". Activate() opens every
// live activator of the key type T at once and, unless told to show now only,
// leaves a request that the next activator of T created afterwards takes up.
//
//   class QuitActivator : public GameObjectActivator<QuitActivator> {
//    public:
//     void Open() override { GameObjectActivator::Open(); ShowQuitBox(); }
//   };
//   QuitActivator::Activate();
//
// An Open override must reach the base Open (it clears the request). An Awake
// override must run the base Awake, or the activator never hears a request.
// Each key type has its own request flag and open event.

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticState.h"

template <class T>
class GameObjectActivator : public engine::Component {
 public:
  static void Activate() { Activate(false); }
  // Opens every live activator of T in subscription order. The open event runs
  // over the activators live when it was raised, so an Open that destroys
  // another activator (or throws) does not break the others.
  static void Activate(bool showNow) {
    State& s = Shared();
    if (!showNow)
      s.activate = true;
    s.OnOpenInvoke.Raise();
  }
  // A request is waiting for an activator of T.
  static bool IsRequested() { return Shared().activate; }
  static std::size_t LiveCount() { return Shared().OnOpenInvoke.Count(); }

  virtual void Open() { Shared().activate = false; }

 protected:
  void Awake() override {
    State& s = Shared();
    engine::Handle<GameObjectActivator> self(this);
    token_ = s.OnOpenInvoke.Subscribe([self] {
      if (auto* a = self.Get())
        a->Open();
    });
    if (s.activate)
      Open();
  }
  void OnDestroy() override {
    if (token_ != 0)
      Shared().OnOpenInvoke.Unsubscribe(token_);
    token_ = 0;
  }

 private:
  struct State {
    bool activate = false;
    engine::Event<> OnOpenInvoke;
  };

  static State& Shared() {
    static State state;
    static const bool registered = engine::StaticState::Register([] {
      state.activate = false;
      state.OnOpenInvoke.UnsubscribeAll();
    });
    (void)registered;
    return state;
  }

  engine::EventToken token_ = 0;
};
