#pragma once
// A component that writes every hook it receives, as "label.Hook", to a shared
// list, so a test can assert on the order across objects.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine::testing {

using HookLog = std::vector<std::string>;

class HookRecorder : public Component {
 public:
  HookRecorder(HookLog* log, std::string label) : log_(log), label_(std::move(label)) {}

  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const char* hook) { log_->push_back(label_ + "." + hook); }

 private:
  HookLog* log_;
  std::string label_;
};

// Only the lines of one label, or of one hook, from a log.
inline HookLog Filter(const HookLog& log, const std::string& part) {
  HookLog out;
  for (const auto& l : log)
    if (l.find(part) != std::string::npos)
      out.push_back(l);
  return out;
}

}  // namespace engine::testing
