// The rewarded video: one answer per video, one frame after it closes, with the
// game paused while it plays, and never a pause or an offer left behind.
#include "menuservices/ads/RewardVideo.h"

#include <gtest/gtest.h>

#include "menus/NMenuManager.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "run/PauseController.h"
#include "services/popups/Activators.h"
#include "tests/menuservices/ads/AdsFixture.h"
#include "tests/services/popups/MsgBoxParts.h"

namespace {

using namespace adtest;
using Video = Ads::RewardVideo;

// Records what the video tells its caller. Tests fill the request left pending by OnLoad, show the
// video, end it in some way and then compare the collected answers, where a missing or repeated
// answer shows up as a wrong length.
class RewardVideoTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    box = popups_testing::BuildMessageBox();
    Ads::OnLoad();
  }
  // A failed ASSERT here leaves only this helper, not the calling test, which then runs on without
  // a video.
  void LoadVideo() { ASSERT_TRUE(Network::Fill(AdFormat::RewardedVideo)); }
  // Makes a callback that appends its answer and notes the time scale at that very moment. The
  // scale must be taken inside the callback: read later, it could not show whether the game was
  // resumed before or after the answer. The callback holds the fixture's pointer, so it must not
  // outlive the test.
  TWPlugins::RewardVideoCallback Record() {
    return [this](bool watched) {
      answers.push_back(watched);
      timeScaleAtAnswer = engine::Time::timeScale();
    };
  }
  static int VideoLoads() {
    return static_cast<int>(Network::LoadsOf(AdFormat::RewardedVideo).size());
  }

  TWMsgBox* box = nullptr;
  std::vector<bool> answers;
  // Starts at a value that is neither paused (0) nor running (1), so a callback that never ran
  // cannot pass for either.
  float timeScaleAtAnswer = -1.0f;
};

// The ending is a pointer to one of the network's static functions, which lets a single test body
// run each way of closing the video.
struct EndingCase {
  const char* name;
  bool (*end)(AdFormat);
  bool watched;
};

class VideoEnding : public RewardVideoTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(VideoEnding, AnswersOnceOneFrameAfterTheCloseWithTimeRunningAgain) {
  LoadVideo();
  EXPECT_TRUE(Video::Show(Record()));
  EXPECT_TRUE(PauseController::paused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Taken while the video plays, so the check after the close measures only the load that the
  // close itself causes.
  const int loads = VideoLoads();

  ASSERT_TRUE(GetParam().end(AdFormat::RewardedVideo));
  EXPECT_TRUE(answers.empty()) << "the answer waits a frame";
  // The pause goes at the close itself, while the answer comes a frame later, so the caller finds
  // the game already running.
  EXPECT_FALSE(PauseController::paused());
  EXPECT_EQ(VideoLoads(), loads + 1) << "the next video loads at once";
  StepFrames(1);
  EXPECT_EQ(answers, std::vector<bool>{GetParam().watched});
  EXPECT_EQ(timeScaleAtAnswer, 1.0f);
  // Further frames would bring out a second answer if the close left one queued.
  StepFrames(5);
  EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Endings, VideoEnding,
                         ::testing::Values(EndingCase{"Watched", &Network::WatchToEnd, true},
                                           EndingCase{"ClosedEarly", &Network::CloseEarly, false}),
                         [](const ::testing::TestParamInfo<EndingCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(RewardVideoTest, ASecondShowWhileOneIsOnScreenIsRefusedAndNeverAnswered) {
  LoadVideo();
  std::vector<bool> second;
  EXPECT_TRUE(Video::Show(Record()));
  // A refused caller gets false from Show and its callback is dropped. It must not replace the
  // first caller's, which still receives the one answer.
  EXPECT_FALSE(Video::Show([&](bool w) { second.push_back(w); }));
  Network::WatchToEnd(AdFormat::RewardedVideo);
  StepFrames(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(second.empty());
}

struct QuestionCase {
  const char* name;
  TWMsgBoxResponse answer;
  bool shows;
};

// Presses the button that belongs to the answer, going through the box's own click handlers as a
// player's tap would.
void Press(TWMsgBox& box, TWMsgBoxResponse answer) {
  switch (answer) {
    case TWMsgBoxResponse::YES:
      box.ButtonYes_OnClick();
      break;
    case TWMsgBoxResponse::NO:
      box.ButtonNo_OnClick();
      break;
    case TWMsgBoxResponse::OK:
      box.ButtonOk_OnClick();
      break;
  }
}

class AskFirst : public RewardVideoTest, public ::testing::WithParamInterface<QuestionCase> {};

// The question comes before the video. Yes leads to the video and leaves the caller waiting for
// its end, while No and OK both answer false without showing anything.
TEST_P(AskFirst, OnlyYesShowsTheVideoAndEveryOtherAnswerIsFalseAtOnce) {
  LoadVideo();
  Video::AttemptShowVideo(Record());
  // The box needs frames to bring up the queued message, so CurrentMessage is read only after
  // them.
  StepFrames(2);
  ASSERT_NE(box->CurrentMessage(), nullptr);
  EXPECT_EQ(box->CurrentMessage()->Title, "VIDEO REWARD");
  Press(*box, GetParam().answer);
  StepFrames(1);
  EXPECT_EQ(Network::Showing(AdFormat::RewardedVideo), GetParam().shows);
  if (GetParam().shows) {
    EXPECT_TRUE(answers.empty());
  } else {
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, AskFirst,
                         ::testing::Values(QuestionCase{"Yes", TWMsgBoxResponse::YES, true},
                                           QuestionCase{"No", TWMsgBoxResponse::NO, false},
                                           QuestionCase{"Ok", TWMsgBoxResponse::OK, false}),
                         [](const ::testing::TestParamInfo<QuestionCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(RewardVideoTest, WithNoVideoOnlineTheNoticesRetryAnswersTheSameCaller) {
  // False here means only that nothing was shown now. The notice keeps the callback, so a retry
  // can still answer it, unlike a second Show during a video, whose callback is dropped.
  EXPECT_FALSE(Video::Show(Record()));
  EXPECT_TRUE(Activators::NoVideoAdActivator::IsRequested());
  // The video has to be loaded before Retry, which shows it at once and does not wait for one to
  // arrive.
  LoadVideo();
  Activators::NoVideoAdActivator::Retry();
  ASSERT_TRUE(Network::Showing(AdFormat::RewardedVideo));
  Network::WatchToEnd(AdFormat::RewardedVideo);
  StepFrames(1);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RewardVideoTest, OfflineTheNoInternetBoxRetriesOnYes) {
  // Set before Show, which chooses by reachability: offline it raises the message box, online
  // without a video it requests the notice.
  engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(Video::Show(Record()));
  StepFrames(2);
  ASSERT_NE(box->CurrentMessage(), nullptr);
  EXPECT_EQ(box->CurrentMessage()->Title, "NO INTERNET");  // the box shows titles in capitals
  EXPECT_EQ(box->CurrentMessage()->MsgType, TWMsgBoxType::YES_NO_AD);
  // The connection and the video are both back before Yes is pressed, because the press retries
  // straight away: the video is on screen without another frame.
  engine::Device::SetReachability(engine::NetworkReachability::ViaLocalNetwork);
  LoadVideo();
  box->ButtonYes_OnClick();
  EXPECT_TRUE(Network::Showing(AdFormat::RewardedVideo));
}

// A way for the close event to get lost, with the time after which the guard must end the video by
// itself.
struct LostCloseCase {
  const char* name;
  bool focusReturns;  // else only the watchdog notices
  float seconds;
};

class LostClose : public RewardVideoTest, public ::testing::WithParamInterface<LostCloseCase> {};

// Without a close event the pause would stay for good and each later Show would be refused. The
// guard ends the video as not watched, which answers false, lifts the pause and frees the way for
// the next one.
TEST_P(LostClose, IsEndedSoThePauseGoesAndTheNextOfferWorks) {
  LoadVideo();
  ASSERT_TRUE(Video::Show(Record()));
  if (GetParam().focusReturns) {
    Network::ReturnWithoutClose(AdFormat::RewardedVideo);
  } else {
    Network::SetFocusAroundFullScreen(false);
  }
  // Looks half a second on each side of the limit: at the limit minus 0.5 s the video still counts
  // as showing, and at the limit plus 0.5 s it has been ended.
  StepSeconds(GetParam().seconds - 0.5f);
  EXPECT_TRUE(Video::showing());
  StepSeconds(1.0f);
  EXPECT_FALSE(Video::showing());
  EXPECT_FALSE(PauseController::paused());
  EXPECT_EQ(answers, std::vector<bool>{false});
  // A close that arrives after all changes nothing.
  engine::ads::RewardBasedVideoAd::Instance().OnAdClosed.Raise();
  StepFrames(2);
  EXPECT_EQ(answers.size(), 1u);
  // The guard has already released its pause. A late close that released it again would take this
  // count away from 0.
  EXPECT_EQ(PauseController::pauses, 0);
  LoadVideo();
  EXPECT_TRUE(Video::Show(Record()));
}

INSTANTIATE_TEST_SUITE_P(
    Guards, LostClose,
    ::testing::Values(
        LostCloseCase{"FocusRegained", true, TWPlugins::FullScreenGuard::kGraceAfterFocusSeconds},
        LostCloseCase{"Watchdog", false, TWPlugins::FullScreenGuard::kWatchdogSeconds}),
    [](const ::testing::TestParamInfo<LostCloseCase>& param) {
      return std::string(param.param.name);
    });

// A release build keeps no test devices: there a device that closes early is not rewarded.
TEST_F(RewardVideoTest, ATestDeviceIsRewardedEvenWhenItClosesEarly) {
#ifdef NDEBUG
  constexpr bool kTestDevicesKept = false;
#else
  constexpr bool kTestDevicesKept = true;
#endif
  Ads::SetTestDevices({"0123456789abcdef"});  // the stand-in's device, any case
  LoadVideo();
  Video::Show(Record());
  Network::CloseEarly(AdFormat::RewardedVideo);
  StepFrames(1);
  EXPECT_EQ(answers, std::vector<bool>{kTestDevicesKept});
  // The device's identifier must not be written to the log, in either kind of build.
  EXPECT_FALSE(console.Contains(Network::DeviceId()));
  // The request lists the test devices only where they are kept; with NDEBUG the list stays empty
  // although SetTestDevices was called.
  EXPECT_EQ(Ads::RequestAd().testDevices, kTestDevicesKept
                                              ? std::vector<std::string>{"0123456789abcdef"}
                                              : std::vector<std::string>{});
}

TEST_F(RewardVideoTest, TheMenusHooksAreTheRewardedVideo) {
  LoadVideo();
  NMenuManager::ShowRewardVideo(Record());
  ASSERT_TRUE(Network::Showing(AdFormat::RewardedVideo));
  Network::WatchToEnd(AdFormat::RewardedVideo);
  StepFrames(1);
  // The question is put although no new video has been filled since the first one ended, so No can
  // be answered here without another LoadVideo.
  NMenuManager::AttemptShowVideo(Record());
  StepFrames(2);
  box->ButtonNo_OnClick();
  // Both hooks feed the same record: true from the watched video, then false from the refused
  // question.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

// A player in the EU who has agreed to personalised adverts.
class RewardVideoConsentTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // Both answers are stored before OnLoad, because the first video request is built there and
    // takes its extra from them.
    engine::PlayerPrefs::SetInt("TWInEU", 1);
    engine::PlayerPrefs::SetInt("TWPrivacyConsent", 1);
    box = popups_testing::BuildMessageBox();
    Ads::OnLoad();
  }
  static std::vector<Network::LoadRecord> VideoLoads() {
    return Network::LoadsOf(AdFormat::RewardedVideo);
  }
  TWMsgBox* box = nullptr;
};

// An npa of 0 allows personalised adverts and 1 forbids them. A video loaded under the old answer
// may not be shown under the new one, so the withdrawal drops it and asks again at once, before
// any frame has passed.
TEST_F(RewardVideoConsentTest, AWithdrawalDiscardsTheLoadedVideoAndLoadsOneWithoutPersonalising) {
  ASSERT_EQ(VideoLoads().size(), 1u);
  EXPECT_EQ(VideoLoads().back().request.Extra("npa"), "0");
  ASSERT_TRUE(Network::Fill(AdFormat::RewardedVideo));
  ASSERT_TRUE(Video::IsLoaded());

  TWPlugins::AdMobConsent::SetConsent(false);
  EXPECT_FALSE(Video::IsLoaded()) << "the personalised video is not shown";
  ASSERT_EQ(VideoLoads().size(), 2u);
  EXPECT_EQ(VideoLoads().back().request.Extra("npa"), "1");
  ASSERT_TRUE(Network::Fill(AdFormat::RewardedVideo));
  EXPECT_TRUE(Video::IsLoaded());
}

// A player known to be outside the EU: no request carries the extra.
class RewardVideoOutsideTest : public RewardVideoConsentTest {
 protected:
  void SetUp() override {
    // Calls the base fixture directly and skips the parent's SetUp, which would store the European
    // status and the consent and then load the first video with them.
    AdsFixture::SetUp();
    engine::PlayerPrefs::SetInt("TWInEU", 0);
    box = popups_testing::BuildMessageBox();
    Ads::OnLoad();
  }
};

TEST_F(RewardVideoOutsideTest, AnAnswerThatChangesNoExtraKeepsTheLoadedVideo) {
  ASSERT_TRUE(Network::Fill(AdFormat::RewardedVideo));
  EXPECT_FALSE(VideoLoads().back().request.HasExtra("npa"));
  // Outside Europe requests carry no npa whatever the answer is. The request would come out the
  // same, so the loaded video is kept and the count stays at 1.
  TWPlugins::AdMobConsent::SetConsent(false);
  EXPECT_TRUE(Video::IsLoaded());
  EXPECT_EQ(VideoLoads().size(), 1u);
}

TEST_F(RewardVideoConsentTest, AWithdrawalWhileTheVideoLoadsDropsTheOldAnswer) {
  ASSERT_EQ(VideoLoads().size(), 1u);
  // The first request is still unanswered when the second goes out, so two are under way and only
  // the second may supply the video.
  TWPlugins::AdMobConsent::SetConsent(false);
  ASSERT_EQ(VideoLoads().size(), 2u);
  EXPECT_EQ(VideoLoads().back().request.Extra("npa"), "1");
  ASSERT_TRUE(Network::Fill(AdFormat::RewardedVideo));  // the old answer goes, the new fills
  EXPECT_TRUE(Video::IsLoaded());
  EXPECT_EQ(Network::PendingLoads(AdFormat::RewardedVideo), 0);
}

TEST_F(RewardVideoConsentTest, AVideoOnScreenPlaysOutAndTheNextLoadCarriesTheNewAnswer) {
  ASSERT_TRUE(Network::Fill(AdFormat::RewardedVideo));
  // Two flags, because a callback that never ran and one that answered false would look alike in a
  // single one.
  bool answered = false, watched = false;
  ASSERT_TRUE(Video::Show([&](bool w) {
    answered = true;
    watched = w;
  }));
  // A video on screen is not cut off by the withdrawal. The player still gets the reward, and the
  // new answer applies from the load that follows the close.
  TWPlugins::AdMobConsent::SetConsent(false);
  ASSERT_TRUE(Network::WatchToEnd(AdFormat::RewardedVideo));
  StepFrames(2);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(watched);
  EXPECT_EQ(VideoLoads().back().request.Extra("npa"), "1");
}

}  // namespace
