/*
 * Puts the run-end screens' advert calls behind three replaceable hooks and keeps a set of marked
 * placements. With a hook empty, a question is answered false and a show request does nothing.
 * Reset, registered as static state, drops hooks and marks together.
 */
#include "runmenus/RunEndAdverts.h"

#include <set>

#include "platform/core/StaticState.h"

std::function<bool(const std::string&)> RunEndAdverts::IsInterstitialLoaded;
std::function<void(const std::string&)> RunEndAdverts::ShowInterstitial;
std::function<bool()> RunEndAdverts::IsRewardVideoLoaded;

namespace {
// Built on first use, so the set exists however early a caller reaches it.
std::set<std::string>& Trying() {
  static std::set<std::string> trying;
  return trying;
}
const bool kRegistered = engine::StaticState::Register(&RunEndAdverts::Reset);
}  // namespace

void RunEndAdverts::SetTryingToShow(const std::string& placement, bool trying) {
  if (trying)
    Trying().insert(placement);
  else
    Trying().erase(placement);
}

bool RunEndAdverts::TryingToShow(const std::string& placement) {
  return Trying().contains(placement);
}

// The hook is tested first because calling an empty std::function throws.
bool RunEndAdverts::InterstitialLoaded(const std::string& placement) {
  return IsInterstitialLoaded && IsInterstitialLoaded(placement);
}

void RunEndAdverts::Interstitial(const std::string& placement) {
  if (ShowInterstitial)
    ShowInterstitial(placement);
}

bool RunEndAdverts::RewardVideoLoaded() {
  return IsRewardVideoLoaded && IsRewardVideoLoaded();
}

void RunEndAdverts::Reset() {
  IsInterstitialLoaded = nullptr;
  ShowInterstitial = nullptr;
  IsRewardVideoLoaded = nullptr;
  Trying().clear();
}
