/*
 * Keeps an obstacle's scene objects in step with its data model. Key input in _Update writes to
 * the model alone; the model's notices then move, turn, scale or rebuild the main mesh and mark
 * the tile dirty. A second, translucent mesh shows the end pose of a moving obstacle and is
 * refreshed by _Update rather than by notices. Coin set nodes hang on the main mesh, so they are
 * taken down before it and put back after a new one is made. Either mesh may be null at any time,
 * and the code checks before using it.
 */
#include "editor/nodes/REObstacleInstance.h"

#include "editor/kit/RESettings.h"
#include "editor/kit/REUtility.h"
#include "editor/nodes/REMeshLoader.h"
#include "editor/nodes/RETileInstance.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "run/track/TrackTemplates.h"
#include "shared/enums/EnumNames.h"

namespace DazIvoz {

namespace {

// The run makes an obstacle kind from one template, or from one of four coloured buses;
// the editor shows the kind's first (the plain bus for the coloured ones).
std::string RunTemplatePath(KDObstacleType type) {
  // Worked through: a kind whose first member pointer matches the field named "X" gives
  // "Obstacles/X". A kind with no templates, or whose member is not among the fields, gives an
  // empty path, which GetMeshResourcePathFromType reads as the sign to fall back.
  const VellDashObstacles::KindTemplates kind = VellDashObstacles::TemplatesOf(type);
  if (kind.count == 0) {
    return {};
  }
  for (const VellDashObstacles::Field& field : VellDashObstacles::kFields) {
    if (field.member == kind.members.front()) {
      return std::string("Obstacles/") + field.name;
    }
  }
  return {};
}

}  // namespace

REObstacleInstance::REObstacleInstance(RETileInstance& parent, std::shared_ptr<REObstacleData> data)
    : Data(std::move(data)), TileParent(parent) {
  REObstacleData& model = *Data;
  // Sets already in the model get nodes here without the placing callback; they enter the scene
  // when SetMeshFromType runs. The callback serves only sets created later.
  EditorCoinSets.Bind(
      model.CoinSetData, model.OnCoinSetCreated, model.OnCoinSetRemoved,
      [this](std::shared_ptr<RECoinSetData> set) {
        return std::make_unique<RECoinSetInstance>(*this, set);
      },
      [this](RECoinSetInstance& set) {
        // With no obstacle mesh there is nothing to ride on, so the new set waits for
        // SetMeshFromType to add it.
        if (ObstacleMesh != nullptr) {
          set._AddToScene(nullptr, engine::Vector3::zero());
        }
        _SetDirty();
      });
  m_TypeSubscription.Subscribe(model.OnTypeChanged, [this](KDObstacleType type) {
    engine::Console::Log("REObstacleInstance.OnTypeChanged");
    // A type change rebuilds the mesh only while one is shown, so an edit to an obstacle outside
    // the scene does not put it there.
    if (ObstacleMesh != nullptr) {
      SetMeshFromType(type);
    }
    MarkTileDirty();
  });
  m_ScaleSubscription.Subscribe(model.OnScaleChanged, [this](float scale) {
    engine::Console::Log("REObstacleInstance.OnScaleChanged");
    if (ObstacleMesh != nullptr) {
      ObstacleMesh->transform().SetLocalScale({scale, scale, scale});
    }
    MarkTileDirty();
  });
  // The notice carries start and end, but only the start places the main mesh; the end pose is
  // read from the model by UpdateEndMesh.
  m_PositionsSubscription.Subscribe(model.OnPositionsChanged,
                                    [this](engine::Vector3 start, engine::Vector3) {
                                      if (ObstacleMesh != nullptr) {
                                        ObstacleMesh->transform().SetLocalPosition(start);
                                      }
                                      MarkTileDirty();
                                    });
  m_RotationsSubscription.Subscribe(model.OnRotationsChanged,
                                    [this](engine::Vector3 start, engine::Vector3) {
                                      if (ObstacleMesh != nullptr) {
                                        ObstacleMesh->transform().SetLocalEulerAngles(start);
                                      }
                                      MarkTileDirty();
                                    });
  // Builds a handler for properties that have no visible effect in the editor. The inner auto
  // parameter lets one helper serve notices of different value types, and the name is kept as a
  // bare pointer, so pass string literals.
  auto logAndMark = [this](const char* name) {
    return [this, name](auto) {
      engine::Console::Log(name);
      MarkTileDirty();
    };
  };
  m_SpeedSubscription.Subscribe(model.OnSpeedChanged,
                                logAndMark("REObstacleInstance.OnSpeedChanged"));
  m_RotationSpeedSubscription.Subscribe(model.OnRotationSpeedChanged,
                                        logAndMark("REObstacleInstance.OnRotationSpeedChanged"));
  m_ActivationSubscription.Subscribe(model.OnActivationDistanceChanged,
                                     logAndMark("REObstacleInstance.OnActivationDistanceChanged"));
  m_RotationActivationSubscription.Subscribe(
      model.OnRotationActivationDistanceChanged,
      logAndMark("REObstacleInstance.OnRotationActivationDistanceChanged"));
  m_AnimationSubscription.Subscribe(model.OnAnimationOverrideChanged,
                                    logAndMark("REObstacleInstance.Onanimationchanged"));
  m_HitSoundSubscription.Subscribe(model.OnHitSoundChanged,
                                   logAndMark("REObstacleInstance.onhitsoundchanged"));
  m_IdleSoundSubscription.Subscribe(model.OnIdleSoundChanged,
                                    logAndMark("REObstacleInstance.onidlesoundchanged"));
}

// Scene objects are not owned by the handles, so they must be destroyed explicitly while the coin
// set nodes still exist.
REObstacleInstance::~REObstacleInstance() {
  _RemoveFromScene();
}

std::string REObstacleInstance::GetMeshResourcePathFromType(KDObstacleType type) {
  std::string path = RunTemplatePath(type);
  // A value outside the kinds shows as a bendy bus, as the editor always has.
  return path.empty() ? RunTemplatePath(KDObstacleType::BENDY_BUS) : path;
}

// One path per named kind, so kinds that share a first template, or fall back to the bus, repeat
// it.
std::vector<std::string> REObstacleInstance::AllMeshResourcePaths() {
  std::vector<std::string> paths;
  for (const auto& entry : EnumNames<KDObstacleType>::kEntries) {
    paths.push_back(GetMeshResourcePathFromType(entry.value));
  }
  return paths;
}

std::string REObstacleInstance::_GetHeirarchyName() const {
  return "Obstacle: " + std::string(NameOf(Data->ObsType()).value_or("?"));
}

// The end mesh is an editing aid for the selected obstacle; _Update makes it again when the
// obstacle is next edited.
void REObstacleInstance::_OnLostFocusInHeirarchy() {
  if (ObstacleEndMesh != nullptr) {
    engine::Object::Destroy(ObstacleEndMesh.Get());
    ObstacleEndMesh = nullptr;
  }
  REBaseInstance::_OnLostFocusInHeirarchy();
}

// Both arguments are ignored: the parent comes from TileParent and the pose from the model.
void REObstacleInstance::_AddToScene(engine::GameObject*, engine::Vector3) {
  SetMeshFromType(Data->ObsType());
}

// The old objects go first, which also zeroes _PolyCount, so a failed load leaves a count of 0 and
// not the old mesh's.
void REObstacleInstance::SetMeshFromType(KDObstacleType type) {
  _RemoveFromScene();
  ObstacleMesh = REMeshLoader::Instantiate(GetMeshResourcePathFromType(type));
  if (ObstacleMesh == nullptr) {
    return;  // logged; the obstacle shows no mesh until its type changes
  }
  m_Bounds = REMakePickable(ObstacleMesh.Get(), *this);
  _PolyCount = RECalculateObjectTriangleCount(*ObstacleMesh);
  // Parenting makes the model's positions and rotations, set next as local values, relative to the
  // tile.
  ParentObjectToTile(*ObstacleMesh);
  ObstacleMesh->transform().SetLocalPosition(Data->StartPosition());
  ObstacleMesh->transform().SetLocalEulerAngles(Data->StartRotation());
  // The coin sets rode on the old mesh and went with it; a type change brings them back.
  for (const auto& set : EditorCoinSets.Nodes) {
    set->_AddToScene(nullptr, engine::Vector3::zero());
  }
}

// When the tile has no mesh, the object stays unparented and the caller still goes on to set its
// local pose.
void REObstacleInstance::ParentObjectToTile(engine::GameObject& object) {
  engine::Transform* tile = TileParent.GetCurrentTransform();
  if (tile == nullptr) {
    engine::Console::Log("ParentObjectToTile: tile.TileMesh null");
    return;
  }
  object.transform().SetParent(tile, false);
}

// Can be called repeatedly: handles are cleared after destruction, so a second call finds nothing
// to destroy. Coin sets leave first because their objects hang on the mesh destroyed below.
void REObstacleInstance::_RemoveFromScene() {
  for (const auto& set : EditorCoinSets.Nodes) {
    set->_RemoveFromScene();
  }
  for (engine::Handle<engine::GameObject>* mesh : {&ObstacleMesh, &ObstacleEndMesh}) {
    if (*mesh != nullptr) {
      engine::Object::Destroy(mesh->Get());
      *mesh = nullptr;
    }
  }
  _PolyCount = 0;
}

// While Shift was held in the last _Update, the end pose is the one being edited, so its position
// is reported if it is shown. With no mesh at all the answer is the origin.
engine::Vector3 REObstacleInstance::_GetWorldPosition() const {
  if (m_LastShiftHeld && ObstacleEndMesh != nullptr) {
    return ObstacleEndMesh->transform().position();
  }
  return ObstacleMesh != nullptr ? ObstacleMesh->transform().position() : engine::Vector3::zero();
}

engine::Transform* REObstacleInstance::GetCurrentTransform() {
  return ObstacleMesh != nullptr ? &ObstacleMesh->transform() : nullptr;
}

// Shift selects the end pose for movement, turning and lane snapping. Without it the start is
// edited, and the end follows wherever the two are still equal.
void REObstacleInstance::_Update(float dt, const REKeys& keys) {
  m_LastShiftHeld = keys.ShiftHeld();
  const engine::Vector3 move = REKeyMoveVector(keys, dt);
  engine::Vector3 turn;
  if (keys.Held(REKey::Q))
    turn.y -= RESettings::ObjectMoveSpeedRot * dt;
  if (keys.Held(REKey::E))
    turn.y += RESettings::ObjectMoveSpeedRot * dt;

  REObstacleData& model = *Data;
  if (keys.ShiftHeld()) {
    model.SetEndPosition(model.EndPosition() + move);
    model.SetEndRotation(model.EndRotation() + turn);
  } else {
    // A standing obstacle moves and turns as a whole.
    if (REUtility::SameValue(model.StartPosition(), model.EndPosition())) {
      // The end moves first and the start copies what the model kept, so the two stay exactly
      // equal. From x 1 with a move of 0.5, both become 1.5 and the obstacle still counts as
      // standing next frame.
      model.SetEndPosition(model.EndPosition() + move);
      model.SetStartPosition(model.EndPosition());
    } else {
      model.SetStartPosition(model.StartPosition() + move);
    }
    // Rotation is tested apart from position: an obstacle that stays in place but turns from 0 to
    // 90 degrees moves as a whole, yet only its start rotation changes here.
    if (REUtility::SameValue(model.StartRotation(), model.EndRotation())) {
      model.SetEndRotation(model.EndRotation() + turn);
      model.SetStartRotation(model.EndRotation());
    } else {
      model.SetStartRotation(model.StartRotation() + turn);
    }
  }
  if (keys.Pressed(REKey::Comma))
    model.SetStartRotation(model.StartRotation() + engine::Vector3{0, 90, 0});
  if (keys.Pressed(REKey::Period))
    model.SetStartRotation(model.StartRotation() + engine::Vector3{0, -90, 0});
  if (keys.Pressed(REKey::D) && keys.CommandControlHeld()) {
    TileParent.Duplicate(model);
  }
  UpdateEndMesh();

  auto snap = [&](float (*lane)(float)) {
    if (keys.ShiftHeld()) {
      engine::Vector3 end = model.EndPosition();
      end.x = lane(end.x);
      model.SetEndPosition(end);
      return;
    }
    engine::Vector3 start = model.StartPosition();
    start.x = lane(start.x);
    // The comparison must come before the start is written, or a standing obstacle would look like
    // a moving one and leave its end behind. If the lane function turns x 1.2 into 0, both ends
    // get 0.
    if (REUtility::SameValue(model.StartPosition(), model.EndPosition())) {
      model.SetEndPosition(start);
    }
    model.SetStartPosition(start);
  };
  if (keys.Pressed(REKey::LeftBracket))
    snap(&RELaneSnapLeft);
  if (keys.Pressed(REKey::RightBracket))
    snap(&RELaneSnapRight);
}

// Equal positions mean there is no path to show, so the ghost is dropped. Otherwise it is made
// once and reused, with its pose copied from the model on each call.
void REObstacleInstance::UpdateEndMesh() {
  const REObstacleData& model = *Data;
  if (REUtility::SameValue(model.StartPosition(), model.EndPosition())) {
    if (ObstacleEndMesh != nullptr) {
      engine::Object::Destroy(ObstacleEndMesh.Get());
      ObstacleEndMesh = nullptr;
    }
    return;
  }
  if (ObstacleEndMesh == nullptr) {
    ObstacleEndMesh = REMeshLoader::Instantiate(GetMeshResourcePathFromType(model.ObsType()));
    if (ObstacleEndMesh == nullptr) {
      return;
    }
    ParentObjectToTile(*ObstacleEndMesh);
    // Done once at creation, since the materials and colliders keep the change for as long as the
    // ghost exists.
    REMakeTranslucent(*ObstacleEndMesh);
  }
  ObstacleEndMesh->transform().SetLocalPosition(model.EndPosition());
  ObstacleEndMesh->transform().SetLocalEulerAngles(model.EndRotation());
}

// The flag lives on the tile's model, as an obstacle is part of its tile and has no dirty flag of
// its own here.
void REObstacleInstance::MarkTileDirty() {
  TileParent.Data->SetIsDirty(true);
}

// Passes the mark up through the tile node, whereas MarkTileDirty sets the flag on the tile's
// model directly.
void REObstacleInstance::_SetDirty() {
  TileParent._SetDirty();
}

}  // namespace DazIvoz
