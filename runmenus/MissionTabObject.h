#pragma once
// One mission tab: a mission slot's description, progress, star badge and skip button, as
// the missions, missions-complete, pause and death screens each show three (A, B, C). The
// tab is a plain record the owning menu holds; its scene parts are set by the scene. Its
// completion animation (the star badge pulses, the tab scrolls off to the right and the
// next mission scrolls in from the left) runs on the run controller, so it goes on while
// the menu that started it is hidden, and gives way as soon as a run is being played.

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"

class Mission;

class MissionTabObject {
 public:
  // Where the tab's root rests before its first mission captures the real place.
  static constexpr engine::Vector3 kUncapturedPos{0.0f, 1000.0f, 0.0f};

  MissionTabObject();
  MissionTabObject(const MissionTabObject& other);
  MissionTabObject& operator=(const MissionTabObject& other);
  ~MissionTabObject();

  engine::Handle<engine::GameObject> ParentObject;
  engine::Handle<engine::TextMesh2D> Description;
  // The skip caption and its shadow copy always read the same: "SKIP" or "COMPLETE".
  engine::Handle<engine::TextMesh2D> Skip;
  engine::Handle<engine::TextMesh2D> SkipBack;
  engine::Handle<engine::TextMesh2D> Progress;
  // Entry n - 1 is the badge of a mission worth n stars; at most one is active.
  std::vector<engine::Handle<engine::GameObject>> Stars;
  engine::Handle<engine::ui::ButtonEventHandler> SkipMissionButton;
  engine::Handle<engine::GameObject> SkipMission;
  engine::Handle<engine::GameObject> CompleteMission;

  Mission* currentMission = nullptr;
  Mission* nextMission = nullptr;
  engine::Vector3 startPos = kUncapturedPos;
  int activeStars = 0;
  bool IsAnimating = false;

  void UpdateWithMission(Mission* mission, bool resetPos);
  void ResetToStartPos();
  // Pulses the star badge, then scrolls the tab off and back with the next mission on it.
  // With no mission shown or no badge to pulse, the tab keeps what it shows.
  void AnimateComplete(Mission* next);

  // The two timed sequences of the completion animation, for a host to run. They end at
  // once when the tab goes or a run is being played.
  engine::Routine ScaleUpDown(engine::Handle<engine::GameObject> objToScale,
                              engine::Vector3 scaleTo, float time);
  engine::Routine ScrollOffThenOnScreen(engine::Handle<engine::GameObject> objToScroll,
                                        engine::Vector3 posOffScreenRight,
                                        engine::Vector3 posOffScreenLeft, float time);

 private:
  // The routines hold this, not the tab: the owning menu may go while they run.
  struct Lifetime {
    MissionTabObject* tab;
  };
  static engine::Routine ScaleUpDownRoutine(std::shared_ptr<Lifetime> life,
                                            engine::Handle<engine::GameObject> objToScale,
                                            engine::Vector3 scaleTo, float time);
  static engine::Routine ScrollRoutine(std::shared_ptr<Lifetime> life,
                                       engine::Handle<engine::GameObject> objToScroll,
                                       engine::Vector3 posOffScreenRight,
                                       engine::Vector3 posOffScreenLeft, float time);
  void CopyFields(const MissionTabObject& other);

  std::shared_ptr<Lifetime> lifetime_;
};
