/*
 * Checks the message box, which queues messages from static Show calls and shows them one at a
 * time, and the rating flow built on it. A queued message appears at the next frame's step; a
 * click then answers it, runs its callback and brings up the next message without another frame.
 * When no usable box exists, Show settles the message at once, either dropping it or answering it
 * itself. The tests act through the buttons, the Escape key and the text sent from native code,
 * and read the labels to see which message is up.
 */
#include "services/popups/TWMsgBox.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "services/popups/TWRateMe.h"
#include "tests/services/popups/MsgBoxParts.h"
#include "tests/support/EngineFixture.h"

namespace {

using R = TWMsgBoxResponse;
using T = TWMsgBoxType;

class TWMsgBoxTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    box = popups_testing::BuildMessageBox();
    StepFrames(1);
  }
  std::string Title() const { return box->TitleLabel->text(); }
  bool Active(const engine::GameObject* go) const { return go->activeSelf(); }
  bool ButtonShown(const engine::Handle<engine::ui::ButtonEventHandler>& b) const {
    return b->gameObject().activeSelf();
  }
  void Escape() {
    engine::Input::Device().TapKey(engine::KeyCode::Escape);
    // The press is handled in this frame. Without the second one the key would still be down, and
    // a later tap would not count as a new press.
    StepFrames(1);
    StepFrames(1);  // the key is up again
  }
  TWMsgBox* box = nullptr;
};

TEST_F(TWMsgBoxTest, QueuedMessagesShowOneAfterAnotherEachAfterTheLastIsAnswered) {
  std::vector<std::string> seen;
  // The callback records the title it sees while running, which shows whether the box has already
  // moved on to the next message. YES is written as 0.
  TWMsgBox::Show("first", "1", T::YES_NO, [&](R r) {
    seen.push_back("first:" + std::to_string(static_cast<int>(r)) + " showing " + Title());
  });
  TWMsgBox::Show("second", "2", T::OK, [&](R) { seen.push_back("second"); });
  // With no type given the box shows an OK button, and with no callback its answer leaves nothing
  // in seen.
  TWMsgBox::Show("third", "3");
  EXPECT_FALSE(TWMsgBox::IsShowingDialog()) << "shown by the next frame's step";
  StepFrames(1);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  EXPECT_EQ(Title(), "FIRST");
  EXPECT_TRUE(box->PanelParent->activeSelf());
  EXPECT_LT(box->ScaleParent->transform().localScale().x, 0.3f) << "it pops open from 0.25";
  StepFrames(30);
  EXPECT_FLOAT_EQ(box->ScaleParent->transform().localScale().x, 1.0f);

  box->ButtonYes->Click();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "first:0 showing FIRST") << "the next is not shown during the callback";
  // No frame is stepped after the click: the next message follows as soon as the callback returns.
  EXPECT_EQ(Title(), "SECOND");
  box->ButtonOk->Click();
  EXPECT_EQ(Title(), "THIRD");
  box->ButtonOk->Click();
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
  EXPECT_FALSE(box->PanelParent->activeSelf());
  EXPECT_EQ(seen.size(), 2u);
}

// A RETRY message sets no buttons of its own. After YES_NO_AD it keeps yes and no but hides the ad
// label; after OK it keeps the OK button. The order of the queue therefore decides the expected
// values.
TEST_F(TWMsgBoxTest, ButtonsFollowTheTypeAndARetryKeepsThePreviousOnes) {
  struct Case {
    T type;
    bool yesNo, ok, ad;
  };
  TWMsgBox::Show("a", "", T::YES_NO_AD);
  TWMsgBox::Show("b", "", T::RETRY);
  TWMsgBox::Show("c", "", T::OK);
  TWMsgBox::Show("d", "", T::RETRY);
  TWMsgBox::Show("e", "", T::YES_NO);
  StepFrames(1);
  for (const Case& c : {Case{T::YES_NO_AD, true, false, true}, Case{T::RETRY, true, false, false},
                        Case{T::OK, false, true, false}, Case{T::RETRY, false, true, false},
                        Case{T::YES_NO, true, false, false}}) {
    EXPECT_EQ(ButtonShown(box->ButtonYes), c.yesNo) << static_cast<int>(c.type);
    EXPECT_EQ(ButtonShown(box->ButtonNo), c.yesNo) << static_cast<int>(c.type);
    EXPECT_EQ(ButtonShown(box->ButtonOk), c.ok) << static_cast<int>(c.type);
    EXPECT_EQ(box->AdLabel->activeSelf(), c.ad) << static_cast<int>(c.type);
    // Answer through whichever button shows.
    (c.ok ? box->ButtonOk : box->ButtonNo)->Click();
  }
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
}

TEST_F(TWMsgBoxTest, TheBackKeyAnswersNoToAYesNoQuestionAndOkToEveryOtherType) {
  // YES_NO_AD shows yes and no buttons, yet the back key answers OK to it; only a plain YES_NO
  // turns the key into NO.
  for (auto [type, expected] : {std::pair{T::YES_NO, R::NO}, std::pair{T::YES_NO_AD, R::OK},
                                std::pair{T::RETRY, R::OK}, std::pair{T::OK, R::OK}}) {
    std::vector<R> answers;
    TWMsgBox::Show("", "", type, [&](R r) { answers.push_back(r); });
    StepFrames(1);
    Escape();
    EXPECT_EQ(answers, std::vector<R>{expected}) << static_cast<int>(type);
    EXPECT_EQ(Title(), "") << "an empty title stays empty";
  }
}

TEST_F(TWMsgBoxTest, WithoutABoxTheMessageIsDroppedAndItsCallbackNeverRuns) {
  // The box must be gone before Show is called. The fixture's pointer is invalid from here on, so
  // the rest of the test uses static calls only.
  engine::Object::DestroyImmediate(&box->gameObject());
  bool called = false;
  engine::ConsoleCapture log;
  TWMsgBox::Show("t", "m", T::YES_NO, [&](R) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("TWMsgBox: Show() - _Instance is null!!!"));
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
}

TEST_F(TWMsgBoxTest, AnIncompleteBoxAnswersAtOnceAndNeverSaysYesForThePlayer) {
  // One missing button makes the whole box unusable, even for an OK message that would not show
  // it.
  box->ButtonNo = nullptr;
  engine::ConsoleCapture log;
  std::vector<R> answers;
  for (T type : {T::YES_NO, T::YES_NO_AD, T::RETRY, T::OK})
    TWMsgBox::Show("Skip Mission", "Pay?", type, [&](R r) { answers.push_back(r); });
  // The callbacks run inside Show, with no frame stepped. RETRY counts as a question here and gets
  // NO; only the OK type gets OK.
  EXPECT_EQ(answers, (std::vector<R>{R::NO, R::NO, R::NO, R::OK}));
  EXPECT_TRUE(log.Contains("TWMsgBox: Show() - Could not show message box so invoking function"));
  // Nothing may stay in the queue, or these frames would bring up a message that was already
  // answered.
  StepFrames(2);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
}

TEST_F(TWMsgBoxTest, NativeTextShowsItsFirstTwoPiecesAndIgnoresTextWithoutASeparator) {
  box->ShowOkDialogFromExternalRequest("no separator");
  StepFrames(1);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
  // The text is cut at each '#': the first piece is the title, the second the message, and "extra"
  // is dropped. Only the title is put in capitals.
  box->ShowOkDialogFromExternalRequest("Saved#Your game was saved#extra");
  StepFrames(1);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  EXPECT_EQ(Title(), "SAVED");
  EXPECT_EQ(box->MainTextLabel->text(), "Your game was saved");
  EXPECT_TRUE(ButtonShown(box->ButtonOk));
}

// The rate flow: answers to the two questions, whether the store opens, popupDel once.
struct RateCase {
  const char* name;
  std::vector<R> answers;
  bool storeOpened;
  // How often the second question must appear: 0 after a NO to the first, otherwise 1.
  int secondQuestion;
};

class TWRateMeTest : public TWMsgBoxTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(TWRateMeTest, AsksTwiceOnlyWhenEnjoyedAndEndsOnce) {
  const RateCase& c = GetParam();
  TWRateMe::StorePackageId = "com.example.runner";
  int closed = 0;
  TWRateMe::ShowRateMePopup([&] { ++closed; });
  StepFrames(1);
  EXPECT_EQ(Title(), "RATE THIS APP");
  EXPECT_EQ(box->MainTextLabel->text(), "Are you enjoying this app?");
  int asked = 0;
  // For {YES, NO} the YES brings up the second question, asked becomes 1, and the NO ends the flow
  // without the store. For {NO} the loop ends after one click with asked still 0.
  for (R answer : c.answers) {
    ASSERT_TRUE(TWMsgBox::IsShowingDialog()) << c.name;
    if (box->MainTextLabel->text() == "Would you like to rate this app?")
      ++asked;
    (answer == R::YES ? box->ButtonYes : box->ButtonNo)->Click();
    // Gives a question queued by the callback a frame to appear before the next answer is clicked.
    StepFrames(1);
  }
  EXPECT_FALSE(TWMsgBox::IsShowingDialog()) << c.name;
  EXPECT_EQ(asked, c.secondQuestion) << c.name;
  EXPECT_EQ(closed, 1) << c.name;
  // The whole list of opened addresses is compared, so it has to be empty when each case begins.
  EXPECT_EQ(engine::UrlOpener::Opened().size(), c.storeOpened ? 1u : 0u) << c.name;
  if (c.storeOpened) {
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "market://details?id=com.example.runner");
  }
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Answers, TWRateMeTest,
                         ::testing::Values(RateCase{"NotEnjoying", {R::NO}, false, 0},
                                           RateCase{"EnjoyingNoRating", {R::YES, R::NO}, false, 1},
                                           RateCase{"Rates", {R::YES, R::YES}, true, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
