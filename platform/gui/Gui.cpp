/*
 * Keeps the back end in use and the list of drawers, and runs GUI passes over them. Calls made
 * through Current() reach the installed back end, or the shared recorder when none is set. The
 * state has no lock, so these functions belong on one thread.
 */
#include "platform/gui/Gui.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/gui/RecordingGui.h"

namespace engine::gui {

namespace {

struct Drawer {
  int token = 0;
  std::function<void()> draw;
};

struct PassState {
  GuiBackend* backend = nullptr;
  std::vector<Drawer> drawers;
  // Counts from 1 and is not reused before a reset, so a stale token cannot remove a later drawer.
  int nextToken = 1;
};

PassState& State() {
  static PassState state;
  return state;
}

const bool kRegistered = StaticState::Register([] {
  State() = PassState{};
  RecordingGui::Shared().Reset();
});

}  // namespace

GuiBackend& Current() {
  GuiBackend* backend = State().backend;
  return backend != nullptr ? *backend : RecordingGui::Shared();
}

void Use(GuiBackend* backend) {
  State().backend = backend;
}

int AddDrawer(std::function<void()> drawer) {
  PassState& state = State();
  const int token = state.nextToken++;
  state.drawers.push_back({token, std::move(drawer)});
  return token;
}

void RemoveDrawer(int token) {
  std::erase_if(State().drawers, [token](const Drawer& d) { return d.token == token; });
}

bool HasDrawers() {
  return !State().drawers.empty();
}

void RunPass() {
  // Chosen once for the pass, so BeginPass and EndPass stay paired even if a drawer calls Use.
  RecordingGui* recorder = State().backend == nullptr ? &RecordingGui::Shared() : nullptr;
  if (recorder != nullptr)
    recorder->BeginPass();
  // A drawer may add or remove drawers (a scene loaded from a button): run a copy.
  const std::vector<Drawer> drawers = State().drawers;
  for (const Drawer& drawer : drawers) {
    try {
      drawer.draw();
    } catch (const std::exception& e) {
      Console::Error(std::string("A GUI drawer failed: ") + e.what());
    }
  }
  if (recorder != nullptr)
    recorder->EndPass();
}

}  // namespace engine::gui
