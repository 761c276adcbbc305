/*
 * Builds a track cell with its clouds and links, runs what stands on it and gives its contents
 * back when the cell is done with. Make creates a cell for the chain, and code outside this class
 * fills the public lists. While the cell is in use, OnUpdate and the sound and movement calls pass
 * through to its obstacles. Release() then returns the contents, and the destructor hands the
 * emptied lists on for the next cell. All live cells share one list, which lets a destroyed cell
 * clear the raw links others hold to it.
 */
#include "run/track/stCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/pooling/RecycledBlocks.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "run/track/CarSceneryObjectManager.h"
#include "run/track/Clouds.h"
#include "run/track/Coin.h"
#include "run/track/CoinCircleGenerator.h"
#include "run/track/GameCoinManager.h"
#include "run/track/KDBreakableObject.h"
#include "run/track/KDObstacle.h"
#include "run/track/PowerUpObject.h"
#include "run/track/TrackComponents.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/seams/run/LetterCell.h"

int stCell::idIndex = 0;

namespace {
const bool kRegistered = engine::StaticState::Register(&stCell::ResetIds);

// The missions count the cell under the player by its type and mark.
const bool kMissionMarks = [] {
  Mission::ReadCellMarks = [](stCell& cell) {
    return Mission::CellMarks{cell.CellType, &cell.CheckedForMission};
  };
  return true;
}();

// Templates of obstacles and cell models hold the track's components.
const bool kComponents = [] {
  RegisterTrackComponents();
  return true;
}();

// Every cell alive, so one that goes can clear each link to it, however it was made
// (links are public and may be one-sided). A chain holds a few dozen cells; the list
// keeps its room, so a new cell costs it nothing.
std::vector<stCell*>& LiveCells() {
  static auto* live = new std::vector<stCell*>();  // outlives the cells of shut-down
  return *live;
}

// The last entry takes the place of the one removed, so nothing is shifted and the list's order
// means nothing. A cell that is not listed leaves the list as it is.
void Forget(const stCell* gone) {
  std::vector<stCell*>& live = LiveCells();
  if (const auto it = std::find(live.begin(), live.end(), gone); it != live.end()) {
    *it = live.back();
    live.pop_back();
  }
}

// What a cell holds goes with it; the lists' room stays for the next cell.
template <class T>
void Keep(std::vector<T>& list) {
  KeptVectors<T>::Give(list);
}

// Clears `link` when it points at `gone`.
void Unlink(stCell*& link, const stCell* gone) {
  if (link == gone)
    link = nullptr;
}
}  // namespace

stCell::stCell(engine::Vector3 position, enCellDir direction, enCellType type, stCell* previous)
    : CellPosition(position),
      CellDirection(direction),
      CellType(type),
      _Previous(previous),
      m_deco(KeptVectors<PoolingManager::Handle>::Take()),
      m_Clouds(KeptVectors<PoolingManager::Handle>::Take()),
      m_Coins(KeptVectors<engine::Handle<Coin>>::Take()),
      m_ObstacleList(KeptVectors<std::unique_ptr<KDObstacle>>::Take()),
      m_CoinCircles(KeptVectors<std::unique_ptr<CoinCircleGenerator>>::Take()),
      PowerUps(KeptVectors<std::unique_ptr<PowerUpObject>>::Take()),
      Breakables(KeptVectors<engine::Handle<KDBreakableObject>>::Take()) {
  (void)kRegistered;
  (void)kMissionMarks;
  (void)kComponents;
  id = idIndex++;
  // The destructor clears links only in listed cells, so a cell has to be on the list for as long
  // as its neighbour and previous links are in use.
  LiveCells().push_back(this);
  // Room for what a cell holds, made once and kept from cell to cell, so that filling a
  // cell in the middle of a run allocates nothing.
  if (m_Coins.capacity() < kCoinRoom)
    m_Coins.reserve(kCoinRoom);
  if (PowerUps.capacity() < kPowerUpRoom)
    PowerUps.reserve(kPowerUpRoom);
  CreateClouds();
}

// The cell and its reference counts share one block of memory, so a CellHandle that outlives the
// cell holds back that block, though not the cell itself.
std::shared_ptr<stCell> stCell::Make(engine::Vector3 position, enCellDir direction, enCellType type,
                                     stCell* previous) {
  return std::allocate_shared<stCell>(RecyclingAllocator<stCell>{}, position, direction, type,
                                      previous);
}

// Release() is not called from here, so it has to run before the last owner lets go if the coins
// left over are to count as missed.
stCell::~stCell() {
  // In the order the members would go by themselves.
  Keep(Breakables);
  CarManager = {};
  Keep(PowerUps);
  Keep(m_CoinCircles);
  Keep(m_ObstacleList);
  Keep(m_Coins);
  Keep(m_Clouds);
  Keep(m_deco);
  // Whoever still links here must not reach a cell that is gone.
  Forget(this);
  // This cell is already off the list, so only other cells are visited. Holders of a CellHandle
  // need no clearing, because a weak pointer expires by itself.
  for (stCell* other : LiveCells()) {
    Unlink(other->NeighbourN, this);
    Unlink(other->NeighbourS, this);
    Unlink(other->NeighbourE, this);
    Unlink(other->NeighbourW, this);
    Unlink(other->_Previous, this);
  }
}

// Each slot draws on its own. The values 0 to 25 out of 0 to 99 give a cloud, which is 26 chances
// in 100, or about one and a half clouds for the six slots. An empty handle from SpawnCloud is not
// stored.
void stCell::CreateClouds() {
  for (int slot = 0; slot < kCloudSlots; ++slot) {
    if (engine::Random::RangeInclusive(0, 99) <= CloudChance) {
      if (PoolingManager::Handle cloud =
              Clouds::SpawnCloud(CellPosition, engine::Quaternion::identity(), slot))
        m_Clouds.push_back(std::move(cloud));
    }
  }
}

// A link found through a neighbour is stored, so a later change of that neighbour is not noticed
// until SetPreviousCell runs. When nothing is found the link stays null and the next call looks
// again. A cell running north, for example, finds its NeighbourS.
stCell* stCell::Previous() {
  if (_Previous != nullptr)
    return _Previous;
  switch (CellDirection) {
    case enCellDir::North:
      _Previous = NeighbourS;
      break;
    case enCellDir::East:
      _Previous = NeighbourW;
      break;
    case enCellDir::West:
      _Previous = NeighbourE;
      break;
    case enCellDir::South:
      _Previous = NeighbourN;
      break;
    default:
      _Previous = nullptr;
      break;
  }
  return _Previous;
}

// The link is cleared first because Previous() returns a stored one without looking at the
// neighbours. This also discards a link given to the constructor or to SetPrevious.
void stCell::SetPreviousCell() {
  _Previous = nullptr;
  _Previous = Previous();
}

void stCell::SetCellModel(PoolingManager::Handle model) {
  _CellModel = std::move(model);
  // Emptied before the early return, so that a cell given no model keeps no handles to pieces of
  // the model before.
  Breakables.clear();
  engine::GameObject* object = _CellModel ? _CellModel->gameObject() : nullptr;
  if (object == nullptr)
    return;
  for (KDBreakableObject* piece : object->GetComponentsInChildren<KDBreakableObject>(false)) {
    Breakables.emplace_back(piece);
    piece->ResetPosition();
  }
}

void stCell::OnUpdate() {
  // The index is tested before it is lowered: a list of three visits 2, 1, 0, and an empty list
  // visits nothing although the index is unsigned.
  for (std::size_t i = m_ObstacleList.size(); i-- > 0;)
    m_ObstacleList[i]->OnUpdate();
  for (std::size_t i = m_CoinCircles.size(); i-- > 0;)
    m_CoinCircles[i]->OnUpdate();
}

void stCell::StopSounds() {
  for (std::size_t i = m_ObstacleList.size(); i-- > 0;)
    m_ObstacleList[i]->StopIdleSounds();
}

void stCell::StopMovement() {
  for (std::size_t i = m_ObstacleList.size(); i-- > 0;)
    m_ObstacleList[i]->StopMovement();
}

void stCell::Mute(bool mute) {
  for (std::size_t i = m_ObstacleList.size(); i-- > 0;)
    mute ? m_ObstacleList[i]->Mute() : m_ObstacleList[i]->UnMute();
}

void stCell::Pause(bool paused) {
  for (std::size_t i = m_ObstacleList.size(); i-- > 0;)
    paused ? m_ObstacleList[i]->Pause() : m_ObstacleList[i]->UnPause();
}

// The search starts at the back, so of two obstacles holding the point the one added later is
// returned.
engine::Transform* stCell::CheckIfCollideWithAnObstacle(engine::Vector3 position) {
  for (std::size_t i = m_ObstacleList.size(); i-- > 0;)
    if (engine::Transform* hit = m_ObstacleList[i]->CheckIfCollides(position))
      return hit;
  return nullptr;
}

// Each item is released before it is popped, since popping destroys the object that its unique
// pointer owns.
void stCell::RemoveObstacles() {
  while (!PowerUps.empty()) {
    if (PowerUps.back()->type == PowerUpType::DailyTaskLetter)
      DailyLetter::KillLetter();
    PowerUps.back()->Release();
    PowerUps.pop_back();
  }
  if (CarSceneryObjectManager* cars = CarManager.Get())
    cars->Release();
  CarManager = {};
  while (!m_ObstacleList.empty()) {
    m_ObstacleList.back()->Release();
    m_ObstacleList.pop_back();
  }
  while (!m_CoinCircles.empty()) {
    m_CoinCircles.back()->Release();
    m_CoinCircles.pop_back();
  }
  while (!m_Coins.empty()) {
    // The count rises before the handle is checked, so every entry still in m_Coins counts as
    // missed, even if its coin object is gone. A coin that must not count has to be off the list
    // by now.
    GameData::CoinsMissed += 1;
    if (Coin* coin = m_Coins.back().Get())
      GameCoinManager::RecycleCoin(coin, CoinDestroyReason::RECYCLING_TILE);
    m_Coins.pop_back();
  }
}

// Only the distance along z matters, ahead or behind. With the player at z 100, an obstacle at 150
// goes and one at 160 stays, because 60 is not less than 60. Walking backwards keeps the lower
// indices valid after an erase.
void stCell::RemoveObstaclesIfNear() {
  for (std::size_t i = m_ObstacleList.size(); i-- > 0;) {
    engine::Transform* t = m_ObstacleList[i]->m_CachedTransform;
    if (t != nullptr && std::abs(GameData::PlayerPosition.z - t->position().z) < 60.0f) {
      m_ObstacleList[i]->Release();
      m_ObstacleList.erase(m_ObstacleList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void stCell::Release() {
  CleanUpCellSets();
  RemoveObstacles();
  while (!m_deco.empty()) {
    PoolingManager::Recycle(m_deco.back());
    m_deco.pop_back();
  }
  while (!m_Clouds.empty()) {
    PoolingManager::Recycle(m_Clouds.back());
    m_Clouds.pop_back();
  }
  PoolingManager::Recycle(_CellModel);
  // Emptied so that a second Release() does not hand the same model back again.
  _CellModel = nullptr;
  Breakables.clear();
}

// Unlike Previous(), this stores nothing and follows the neighbour link as it stands at the time
// of the call.
stCell* stCell::GetNextCell() const {
  switch (CellDirection) {
    case enCellDir::North:
      return NeighbourN;
    case enCellDir::East:
      return NeighbourE;
    case enCellDir::West:
      return NeighbourW;
    case enCellDir::South:
      return NeighbourS;
    default:
      return nullptr;
  }
}

void stCell::AddLetterPickUp(PoolingManager::Handle letter) {
  PowerUps.push_back(
      std::make_unique<PowerUpObject>(std::move(letter), PowerUpType::DailyTaskLetter));
}

// A corner has a neighbour to the side of its direction, such as a NeighbourN on a cell running
// east. The answer is false until such a neighbour has been linked.
bool stCell::IsCorner() const {
  switch (CellDirection) {
    case enCellDir::East:
    case enCellDir::West:
      return NeighbourN != nullptr || NeighbourS != nullptr;
    case enCellDir::North:
    case enCellDir::South:
      return NeighbourE != nullptr || NeighbourW != nullptr;
    default:
      return false;
  }
}

// The pointer leads into the vector, so the next call may move the set and CleanUpCellSets
// destroys it. Fill the set before making another.
stCell::CellSet* stCell::CreateNewInsertionSet(CellSetType type) {
  if (!CellSets)
    CellSets = std::make_unique<std::vector<CellSet>>();
  CellSets->emplace_back().Type = type;
  return &CellSets->back();
}

// Null comes back when no type is chosen, when no set matches, and also when the matching set
// never had a cell added.
std::unique_ptr<std::vector<std::shared_ptr<stCell>>> stCell::GetInsertionCellSet() const {
  if (_InsertionCellSetType == CellSetType::NONE || !CellSets)
    return nullptr;
  for (const CellSet& set : *CellSets)
    if (set.Type == _InsertionCellSetType)
      return set.Cells();
  return nullptr;
}

// Cells of the chosen type's set are spared the Release() that the others get. After that every
// set is dropped, the chosen one included.
void stCell::CleanUpCellSets() {
  if (!CellSets)
    return;
  for (CellSet& set : *CellSets)
    if (set.Type != _InsertionCellSetType)
      set.Release();
  CellSets.reset();
}

// The set shares ownership, so a cell in it stays alive without the chain. The pointer must not be
// null, as Release() calls through each one.
stCell::CellSet* stCell::CellSet::AddCellToSet(const std::shared_ptr<stCell>& cell) {
  if (!_cells)
    _cells = std::make_unique<std::vector<std::shared_ptr<stCell>>>();
  _cells->push_back(cell);
  return this;
}

std::unique_ptr<std::vector<std::shared_ptr<stCell>>> stCell::CellSet::Cells() const {
  if (!_cells)
    return nullptr;
  return std::make_unique<std::vector<std::shared_ptr<stCell>>>(*_cells);
}

void stCell::CellSet::Release() {
  if (!_cells)
    return;
  for (const auto& cell : *_cells)
    cell->Release();
  _cells.reset();
}

// Only the counter goes back; cells already made keep their id.
void stCell::ResetIds() {
  idIndex = 0;
}
