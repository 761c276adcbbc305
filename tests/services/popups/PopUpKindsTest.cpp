/*
 * Clicks through the pop-up kinds and checks what each answer sets off: the delegate called, the
 * store opened, the rate question recorded or the next prompt shown. Pop-ups are built bare by the
 * fixture and given only the buttons a case needs. Outcomes are read from recorded plugin calls,
 * stored preferences and small strings or counters that the callbacks fill. The activators keep
 * their state in statics, which is how a request made before its pop-up exists can still be
 * served.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/native/NativePlugin.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/popups/Activators.h"
#include "services/popups/NoVideoAdPopUp.h"
#include "services/popups/OneButtonPopUp.h"
#include "services/popups/RatePopUps.h"
#include "tests/services/popups/PopUpTestSupport.h"

namespace {

using engine::ui::ButtonEventHandler;
using PopUps::PopUp;
using PopUps::PopUpType;

class PopUpKindsTest : public popup_test::PopUpFixture {
 protected:
  ButtonEventHandler* Button(PopUp* owner, const std::string& name) {
    return engine::GameObject::Create(name, &owner->gameObject())
        ->AddComponent<ButtonEventHandler>();
  }
  // Looks through the recorded plugin calls, since a request to open the store leaves no other
  // trace in the test.
  bool StoreOpened() const {
    for (const auto& call : engine::NativePlugin::Calls())
      if (call.method == "openStoreToRate")
        return true;
    return false;
  }
};

TEST_F(PopUpKindsTest, EachButtonClosesThePromptBeforeItsEventRuns) {
  auto* prompt = Make<PopUps::TwoButtonPopUp>("Prompt", PopUpType::Advert);
  prompt->positiveButton = Button(prompt, "Yes");
  prompt->negativeButton = Button(prompt, "No");
  prompt->title =
      engine::GameObject::Create("T", &prompt->gameObject())->AddComponent<engine::TextState>();
  std::string heard;
  // The callback records whether the prompt is still active at the moment it runs, so a plain "yes
  // " proves that closing came first.
  prompt->SetPositiveDelegate([&] { heard += prompt->Active() ? "yes-open " : "yes "; });
  prompt->SetNegativeDelegate([&] { heard += prompt->Active() ? "no-open " : "no "; });
  Open(prompt);
  prompt->SetGenericPopUp("Quit?", "Sure?");
  EXPECT_EQ(prompt->title.Get()->text(), "Quit?");
  prompt->positiveButton.Get()->Click();
  // Frames pass here so that the closing is over before the same prompt is opened again.
  StepFrames(2);
  Open(prompt);
  prompt->negativeButton.Get()->Click();
  StepFrames(2);
  EXPECT_EQ(heard, "yes no ");
  EXPECT_FALSE(IsOpen(prompt));

  Open(prompt);
  // With interaction off, the click below must not reach the positive delegate, which is still
  // set; heard therefore stays as it was.
  prompt->SetPositiveButtonInteraction(false);
  prompt->RemoveNegativeDelegate();
  prompt->positiveButton.Get()->Click();
  prompt->negativeButton.Get()->Click();  // closes, tells no one
  EXPECT_EQ(heard, "yes no ");
}

struct RateCase {
  const char* name;
  bool yes;
  bool storeOpened;
};

// Derives from PopUpKindsTest to reuse Button and StoreOpened; each answer runs as a test of its
// own.
class RateGameTest : public PopUpKindsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateGameTest, EitherAnswerRecordsTheQuestionOnlyYesOpensTheStore) {
  auto* rate = Make<PopUps::RateGamePopUp>("Rate", PopUpType::Promo);
  rate->yesButton = Button(rate, "Yes");
  rate->noButton = Button(rate, "No");
  Open(rate);
  (GetParam().yes ? rate->yesButton : rate->noButton).Get()->Click();
  StepFrames(2);
  EXPECT_EQ(StoreOpened(), GetParam().storeOpened);
  EXPECT_TRUE(Activators::RateMeActivator::RateMeShown());
  // The preference key is checked too, because the flag has to be stored and not just held in
  // memory.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("TWRateMeShown"));
  EXPECT_FALSE(IsOpen(rate));
}

INSTANTIATE_TEST_SUITE_P(Answers, RateGameTest,
                         ::testing::Values(RateCase{"Yes", true, true},
                                           RateCase{"No", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PopUpKindsTest, EnjoyingTheGameLeadsOnToTheRatePromptNotEnjoyingEndsIt) {
  auto* rate = Make<PopUps::RateGamePopUp>("Rate", PopUpType::Promo);
  auto* enjoy = Make<PopUps::EnjoyGamePopUp>("Enjoy", PopUpType::Promo);
  enjoy->ratePopUp = rate;
  enjoy->yesButton = Button(enjoy, "Yes");
  enjoy->noButton = Button(enjoy, "No");
  Open(enjoy);
  enjoy->yesButton.Get()->Click();
  StepFrames(2);
  EXPECT_TRUE(IsOpen(rate));
  EXPECT_FALSE(IsOpen(enjoy));
  // Yes only hands over to the rate prompt. The question does not count as asked until that prompt
  // is answered or this one is declined.
  EXPECT_FALSE(Activators::RateMeActivator::RateMeShown());
  // The rate prompt was never answered, so the flag seen at the end can only come from this No.
  Open(enjoy);
  enjoy->noButton.Get()->Click();
  StepFrames(2);
  EXPECT_TRUE(Activators::RateMeActivator::RateMeShown());
  EXPECT_FALSE(StoreOpened());
}

TEST_F(PopUpKindsTest, ANoVideoNoticeAskedForEarlyOpensWhenItComesAndRetriesTheLastRequest) {
  using Activators::NoVideoAdActivator;
  std::string watched;
  NoVideoAdActivator::RewardVideoCallback asked;
  // The hook keeps the callback instead of answering it, so the test chooses when the video ends
  // and how.
  NoVideoAdActivator::showRewardVideo = [&](NoVideoAdActivator::RewardVideoCallback cb) {
    asked = std::move(cb);
  };
  // No activator exists yet, so the request waits. The next call replaces this callback, and
  // "first " must never be written.
  NoVideoAdActivator::Activate([&](bool ok) { watched += ok ? "first " : "first-no "; });
  NoVideoAdActivator::Activate([&](bool ok) { watched += ok ? "second " : "second-no "; });

  auto* notice = Make<NoVideoAdPopUp>("NoVideo", PopUpType::Advert);
  engine::GameObject* go = engine::GameObject::Create("NoVideoActivator");
  // The object is inactive while the component is added, so popup and button are in place before
  // the activator wakes and looks for a waiting request.
  go->SetActive(false);
  auto* activator = go->AddComponent<NoVideoAdActivator>();
  activator->popup = notice;
  activator->button = go->AddComponent<ButtonEventHandler>();
  go->SetActive(true);
  StepFrames(2);
  EXPECT_TRUE(IsOpen(notice));
  // Opening the notice uses the request up, so it will not open a second time for the same one.
  EXPECT_FALSE(NoVideoAdActivator::IsRequested());

  // The retry goes through the hook within the click itself; asked is checked with no frame in
  // between.
  activator->button.Get()->Click();
  ASSERT_TRUE(asked);
  asked(true);
  EXPECT_EQ(watched, "second ");
}

TEST_F(PopUpKindsTest, TheRetryButtonHasOneListener) {
  auto* notice = Make<NoVideoAdPopUp>("NoVideo", PopUpType::Advert);
  notice->rewatchVideoButton = Button(notice, "Retry");
  int first = 0, second = 0;
  notice->SetVideoDelegate([&] { ++first; });
  // Setting a delegate replaces the one before instead of adding to it, so one click gives 0 and
  // 1, not 1 and 1.
  notice->SetVideoDelegate([&] { ++second; });
  Open(notice);
  notice->rewatchVideoButton.Get()->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
