#pragma once
// How the car and wing catalogues keep an entry's unlocked state: 1 under its unlock
// key, tamper-evident or plain by the entry's save type.

#include <string>

namespace CatalogueSave {

bool IsUnlocked(const std::string& unlockKey, bool secure);
void Unlock(const std::string& unlockKey, bool secure);

}  // namespace CatalogueSave
