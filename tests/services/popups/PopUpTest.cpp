/*
 * Follows single pop-ups through their opening and closing transitions, watching progress, group
 * alpha, the finish callbacks and the animator state. SetActive only starts a transition; frames
 * must be stepped until InSetUp turns false before the end state can be checked. Animated pop-ups
 * play states of 0.3 seconds, while those without an animator go straight to the end.
 */
#include "services/popups/PopUp.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/services/popups/PopUpTestSupport.h"

namespace {

using PopUps::PopUp;
using PopUps::PopUpType;

class PopUpTest : public popup_test::PopUpFixture {};

TEST_F(PopUpTest, AnAnimatedOpeningRunsToTheEndWithRisingProgressAndAlpha) {
  PopUp* popup = Make("P", PopUpType::Advert, true);
  std::vector<float> progress;
  int finished = 0;
  popup->DuringSetUp().Subscribe([&](float p) { progress.push_back(p); });
  popup->OnFinishedOpen.Subscribe([&] { ++finished; });
  popup->SetActive(true);
  // A second transition would show below as a finish count of 2 or as progress falling back.
  popup->SetActive(true);  // already heading there: one transition
  EXPECT_TRUE(popup->InSetUp());
  StepFrames(3);
  EXPECT_TRUE(popup->InSetUp());
  EXPECT_LT(popup->Group().alpha, 1.0f);
  ASSERT_TRUE(StepUntil([&] { return !popup->InSetUp(); }));
  EXPECT_EQ(finished, 1);
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_FLOAT_EQ(popup->Group().alpha, 1.0f);
  EXPECT_TRUE(popup->Group().interactable);
  EXPECT_TRUE(IsOpen(popup));
}

TEST_F(PopUpTest, ClosingMidOpeningReversesFromWhereTheAnimationIs) {
  PopUp* popup = Make("P", PopUpType::Advert, true);
  int opened = 0, closed = 0;
  popup->OnFinishedOpen.Subscribe([&] { ++opened; });
  popup->OnFinishedClose.Subscribe([&] { ++closed; });
  popup->SetActive(true);
  StepFrames(7);
  const auto mid = popup->Anim()->GetCurrentAnimatorStateInfo();
  ASSERT_EQ(mid.name, "Open");
  // These bounds make sure that the close really lands mid-way; near either end a reversal would
  // look like a plain start or finish.
  ASSERT_GT(mid.normalizedTime, 0.1f);
  ASSERT_LT(mid.normalizedTime, 0.9f);
  popup->SetActive(false);
  StepFrames(1);
  const auto reversed = popup->Anim()->GetCurrentAnimatorStateInfo();
  EXPECT_EQ(reversed.name, "Open Reverse");
  // The reverse state starts at the mirrored point: an opening at 0.4 continues at about 0.6 of
  // the reverse. The tolerance allows for the frame stepped in between.
  EXPECT_NEAR(reversed.normalizedTime, 1.0f - mid.normalizedTime, 0.07f);
  EXPECT_FALSE(popup->Group().interactable);
  ASSERT_TRUE(StepUntil([&] { return !popup->InSetUp(); }));
  // The interrupted opening never reports that it finished; only the closing does.
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(popup->Group().alpha, 0.0f);
}

TEST_F(PopUpTest, WithoutAnAnimatorATransitionJumpsToItsEnd) {
  PopUp* popup = Make("P", PopUpType::NoType);
  std::vector<float> progress;
  popup->DuringSetUp().Subscribe([&](float p) { progress.push_back(p); });
  popup->SetActive(true);
  StepFrames(1);
  EXPECT_FALSE(popup->InSetUp());
  EXPECT_TRUE(IsOpen(popup));
  popup->SetActive(false);
  StepFrames(1);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // The first value reported is already 1, with no steps on the way up, and the last one, from the
  // closing, is 0.
  EXPECT_EQ(progress.front(), 1.0f);
  EXPECT_EQ(progress.back(), 0.0f);
}

TEST_F(PopUpTest, ClosingAClosedPopUpOnlyRecordsTheState) {
  PopUp* popup = Make("P", PopUpType::Advert);
  int closed = 0;
  popup->OnClosed.Subscribe([&] { ++closed; });
  // The pop-up was made closed, so there is no transition to run and OnClosed stays silent.
  popup->SetActive(false);
  StepFrames(2);
  EXPECT_FALSE(popup->Active());
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(closed, 0);
}

TEST_F(PopUpTest, UnderAnInactiveParentItOpensWhenTheParentShows) {
  canvas_->SetActive(false);
  PopUp* popup = Make("P", PopUpType::Advert);
  popup->SetActive(true);
  StepFrames(2);
  // The wish to open is recorded, but the pop-up registers with the manager only once it is active
  // in the hierarchy.
  EXPECT_FALSE(PopUps::PopUpManager::Instance()->PopUpTypeActive(PopUpType::Advert));
  canvas_->SetActive(true);
  StepFrames(2);
  EXPECT_TRUE(IsOpen(popup));
  EXPECT_TRUE(PopUps::PopUpManager::Instance()->PopUpTypeActive(PopUpType::Advert));
}

}  // namespace
