/*
 * Keeps seven token counters whose flags and counts live in PlayerData's secure store, while the
 * objects supply the keys, the maximum and the unlock. CreateAll fills the registry on first use,
 * and Instance or Get hands out its entries. A new count goes through SetCurrentTokens, which
 * stores it and, at the maximum, calls the subclass's MaxedOut; that closes the counter and
 * reports its achievement, if it has one.
 */
#include "shared/progress/Tokens.h"

#include <array>
#include <memory>
#include <optional>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/PlayerData.h"

namespace {

// Built on the first call, so it is ready whatever the order in which other files' statics
// initialise. It owns the counters.
std::array<std::unique_ptr<Tokens>, Tokens::kTokenCount>& Registry() {
  static std::array<std::unique_ptr<Tokens>, Tokens::kTokenCount> registry;
  return registry;
}

const bool kRegistered = engine::StaticState::Register(&Tokens::Reset);

std::size_t Slot(Tokens::TokenType type) {
  return static_cast<std::size_t>(type);
}

}  // namespace

bool Tokens::CanReceive() const {
  // The default of true lets a counter with no stored flag receive.
  return PlayerData::GetBoolSecure(TokenCanReceive(), true);
}

void Tokens::SetCanReceive(bool value) {
  m_CanReceive = value;
  PlayerData::SetBoolSecure(TokenCanReceive(), value);
}

int Tokens::CurrentTokens() const {
  return PlayerData::GetIntSecure(TokenAmount(), 0);
}

void Tokens::SetCurrentTokens(int value) {
  PlayerData::SetIntSecure(TokenAmount(), value);
  m_CurrentTokens = value;
  // The count is stored first and not cut to the maximum: for Corey, whose maximum is 2, a value
  // of 3 is saved as 3 and still closes the counter.
  if (value >= MaxTokens()) {
    MaxedOut();
  }
}

void Tokens::MaxedOut() {
  TWUtils::EditorDebug::Log("Not Implemented Maxed Out");
}

// Destroys the objects, so pointers and references from Instance or Get must not be kept across a
// reset. Stored counts stay, and the next use creates the counters afresh.
void Tokens::Reset() {
  for (auto& token : Registry()) {
    token.reset();
  }
}

// Unlock goes into an optional, so one body takes either an achievement or std::nullopt. Word is
// joined to literals to form the saved keys, as in "EricaTokens"; changing it would cut a profile
// off from its stored count.
#define DEFINE_TOKEN_CLASS(ClassName, Type, Word, Max, Unlock)               \
  ClassName* ClassName::Instance() {                                         \
    CreateAll();                                                             \
    return static_cast<ClassName*>(Registry()[Slot(TokenType::Type)].get()); \
  }                                                                          \
  Tokens::TokenType ClassName::Token() const {                               \
    return TokenType::Type;                                                  \
  }                                                                          \
  int ClassName::MaxTokens() const {                                         \
    return Max;                                                              \
  }                                                                          \
  std::string ClassName::TokenCanReceive() const {                           \
    return Word "TokensCanReceive";                                          \
  }                                                                          \
  std::string ClassName::TokenAmount() const {                               \
    return Word "Tokens";                                                    \
  }                                                                          \
  void ClassName::MaxedOut() {                                               \
    SetCanReceive(false);                                                    \
    const std::optional<AchievementType> unlock = Unlock;                    \
    if (unlock) {                                                            \
      Achievements::AddProgressToAchievements(*unlock, 1.0f);                \
    }                                                                        \
  }

DEFINE_TOKEN_CLASS(EricaToken, ERICA, "Erica", 50, AchievementType::UnlockErica)
DEFINE_TOKEN_CLASS(BubblesToken, BUBBLES, "Bubbles", 500, AchievementType::UnlockBubbles)
DEFINE_TOKEN_CLASS(CoreyToken, COREY, "Corey", 2, AchievementType::UnlockCorey)
DEFINE_TOKEN_CLASS(EricaBikeToken, ERICA_BIKE, "EricaBike", 25, AchievementType::UnlockDiva)
DEFINE_TOKEN_CLASS(BubblesBikeToken, BUBBLES_BIKE, "BubblesBike", 250,
                   AchievementType::UnlockChimpizza)
DEFINE_TOKEN_CLASS(CoreyBikeToken, COREY_BIKE, "CoreyBike", 100, AchievementType::UnlockGreySkull)
DEFINE_TOKEN_CLASS(SantaToken, SANTA, "Santa", 100, std::nullopt)
#undef DEFINE_TOKEN_CLASS

void Tokens::CreateAll() {
  auto& registry = Registry();
  // Slot 0 answers for all seven, since they are created and destroyed together.
  if (registry[0]) {
    return;
  }
  registry[Slot(TokenType::ERICA)] = std::make_unique<EricaToken>();
  registry[Slot(TokenType::BUBBLES)] = std::make_unique<BubblesToken>();
  registry[Slot(TokenType::COREY)] = std::make_unique<CoreyToken>();
  registry[Slot(TokenType::ERICA_BIKE)] = std::make_unique<EricaBikeToken>();
  registry[Slot(TokenType::BUBBLES_BIKE)] = std::make_unique<BubblesBikeToken>();
  registry[Slot(TokenType::COREY_BIKE)] = std::make_unique<CoreyBikeToken>();
  registry[Slot(TokenType::SANTA)] = std::make_unique<SantaToken>();
}

Tokens& Tokens::Get(TokenType type) {
  CreateAll();
  const auto slot = Slot(type);
  // The unsigned slot makes one test enough: a negative type becomes a huge number and fails it
  // too. An unknown type then gets the counter in slot 0.
  if (slot >= Registry().size()) {
    TWUtils::EditorDebug::LogWarning("Tokens:/ no counter of type " + std::to_string(slot));
    return *Registry()[0];
  }
  return *Registry()[slot];
}
