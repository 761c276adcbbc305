#pragma once
// The pop-ups' state-machine animator: named states, each with a length and a tag, one
// of which plays at a time (layer 0), bool parameters, and a speed. A state plays from a
// normalised time and runs to 1, where it holds; the animation phase steps it on scaled
// time times the speed.
//
//   auto* anim = popup->AddComponent<engine::ui::StateAnimator>();
//   anim->AddState("Open", 0.3f, "Open");
//   anim->Play("Open", 0.0f);
//   anim->SetBool("IsOpen", true);

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine::ui {

class StateAnimator : public Component {
 public:
  struct StateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0.0f;
    bool IsTag(const std::string& t) const { return tag == t; }
    bool IsName(const std::string& n) const { return name == n; }
  };

  void AddState(std::string name, float length, std::string tag = {});
  // Plays a state from a normalised time (held to 0..1); an unknown name logs a warning
  // and changes nothing.
  void Play(const std::string& name, float normalizedTime = 0.0f);
  // The state playing on layer 0; an empty name before any state played.
  StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;

  float speed = 1.0f;

  // One step of `deltaTime` seconds (times the speed).
  void Step(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    float length = 0.0f;
    std::string tag;
  };
  const State* Find(const std::string& name) const;

  std::vector<State> states_;
  int current_ = -1;
  float normalized_ = 0.0f;
  std::map<std::string, bool> bools_;
};

}  // namespace engine::ui
