// How the editor leaves: the quit question, and the departures ("Save and Quit", "Test"
// and "Play!") that go only once the level server has taken the save's uploads, in a
// window that shows how far they are and, when they did not go, why.
#include "editor/REMain.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/gui/Gui.h"

namespace DazIvoz {

bool REMain::ShowsQuitQuestion() const {
  return m_ConfirmingQuit || m_UploadWait.Waiting() ||
         (m_Departure == Departure::Test && !m_DepartureProblem.empty());
}

void REMain::DrawQuitQuestion() {
  if (!ShowsQuitQuestion())
    return;
  const bool waiting = m_UploadWait.Waiting();
  const bool testProblem = m_Departure == Departure::Test && !m_DepartureProblem.empty();
  engine::gui::GuiBackend& gui = engine::gui::Current();
  const bool quitting = m_Departure == Departure::Quit;
  gui.BeginWindow(-1, QuitQuestionRect(), (waiting || testProblem) && !quitting ? "Test" : "Quit");
  if (waiting) {
    gui.Label(nullptr, m_UploadWait.Progress() +
                           (quitting ? " The editor quits once all have reached the level server."
                                     : " The test run starts once all have reached the level "
                                       "server."));
    const bool stay = gui.Button(nullptr, "Cancel");
    gui.EndWindow();
    if (stay)
      PendingGUIOperations.push_back([this] {
        m_UploadWait.Cancel();
        m_ConfirmingQuit = false;
      });
    return;
  }
  if (testProblem) {
    gui.Label(nullptr, m_DepartureProblem, engine::gui::kRed);
    const bool close = gui.Button(nullptr, "Close");
    gui.EndWindow();
    if (close)
      PendingGUIOperations.push_back([this] { m_DepartureProblem.clear(); });
    return;
  }
  // Quitting drops what has not been saved: the editor asks first.
  gui.Label(nullptr, "Save the level before quitting?");
  if (!m_DepartureProblem.empty())
    gui.Label(nullptr, m_DepartureProblem, engine::gui::kRed);
  gui.BeginHorizontal();
  const bool save = gui.Button(nullptr, "Save and Quit");
  const bool quit = gui.Button(nullptr, "Quit");
  const bool stay = gui.Button(nullptr, "Cancel");
  gui.EndHorizontal();
  gui.EndWindow();
  if (save)
    PendingGUIOperations.push_back([this] { LeaveOnceSaved(Departure::Quit); });
  if (quit)
    PendingGUIOperations.push_back([] {
      if (engine::Engine* engine = engine::Engine::Current())
        engine->Quit();
    });
  if (stay)
    PendingGUIOperations.push_back([this] {
      m_ConfirmingQuit = false;
      m_DepartureProblem.clear();
    });
}

engine::gui::Rect REMain::QuitQuestionRect() {
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  // Tall enough for the answer to a failed save beneath the question.
  return {w / 2 - 210, h / 2 - 100, 420, 200};
}

void REMain::LeaveOnceSaved(Departure departure) {
  if (m_UploadWait.Waiting())
    return;
  m_Departure = departure;
  m_DepartureProblem.clear();
  Save(TempFileName, true);
  m_UploadWait.Start(m_LastSave, m_UploadWaitLimit);
  UpdateDeparture();
}

void REMain::UpdateDeparture() {
  switch (m_UploadWait.Check()) {
    case REUploadWait::State::Idle:
    case REUploadWait::State::Waiting:
      return;
    case REUploadWait::State::Failed:
      m_DepartureProblem =
          (m_Departure == Departure::Quit ? "Not quit: " : "Not tested: ") + m_UploadWait.Problem();
      return;
    case REUploadWait::State::Through:
      break;
  }
  if (m_Departure == Departure::Test) {
    // The last thing this controller does: the scene it lives in may go at once.
    HandOverToTestRun();
    return;
  }
  if (engine::Engine* engine = engine::Engine::Current())
    engine->Quit();
}

}  // namespace DazIvoz
