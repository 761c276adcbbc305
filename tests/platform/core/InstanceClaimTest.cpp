/*
 * Checks who may set and clear a shared instance pointer. Construction only binds a claim to the
 * pointer, Claim writes it, and Release or destruction clears it only if the claim's owner still
 * holds it.
 */
#include "platform/core/InstanceClaim.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// Stands in for a component's static pointer and the component that claims it.
struct Radar {
  explicit Radar(Radar*& slot) : claim(slot, this) {}
  InstanceClaim<Radar> claim;
};

TEST(InstanceClaimTest, TheNewestClaimHoldsAndOnlyItsOwnerClearsIt) {
  // Declared before the claimants, so it outlives them; their claims refer to it when they are
  // destroyed.
  Radar* instance = nullptr;
  Radar first(instance);
  Radar second(instance);
  EXPECT_EQ(instance, nullptr) << "made, not yet claimed";
  first.claim.Claim();
  second.claim.Claim();
  EXPECT_EQ(instance, &second);
  first.claim.Release();
  EXPECT_EQ(instance, &second) << "an earlier owner leaves the newer one in place";
  second.claim.Release();
  EXPECT_EQ(instance, nullptr);
  second.claim.Release();
  EXPECT_EQ(instance, nullptr) << "giving up twice is harmless";
}

TEST(InstanceClaimTest, AnOwnerGoingWithoutItsHooksGivesUpItsClaim) {
  Radar* instance = nullptr;
  std::optional<Radar> radar;
  radar.emplace(instance);
  radar->claim.Claim();
  ASSERT_EQ(instance, &*radar);
  // Destroyed without a Release call, so the claim's own destruction has to clear the pointer.
  radar.reset();
  EXPECT_EQ(instance, nullptr);

  Radar kept(instance);
  kept.claim.Claim();
  { Radar passing(instance); }
  EXPECT_EQ(instance, &kept) << "one that never claimed leaves the pointer alone";
}

}  // namespace
}  // namespace engine
