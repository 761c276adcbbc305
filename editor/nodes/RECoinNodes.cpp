#include "editor/nodes/RECoinNodes.h"

#include "editor/nodes/RETileInstance.h"

namespace DazIvoz {

RECoinInstance::RECoinInstance(RETileInstance& parent, std::shared_ptr<RECoinData> data)
    : REPlacedObjectInstance(parent, std::move(data)), m_Tile(parent) {}

void RECoinInstance::DuplicateIntoParent() {
  m_Tile.Data->DuplicateCoin(*Data);
}

}  // namespace DazIvoz
