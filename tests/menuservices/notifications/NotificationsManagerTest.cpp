// Notifications: cleared at start and on every return, openings reported, the
// reminder texts read and cut down for old Android versions.
#include "menuservices/notifications/NotificationsManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/WallClock.h"
#include "platform/device/Device.h"
#include "platform/native/NativePlugin.h"
#include "services/analytics/FireBaseController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryStore.h"

namespace {

using engine::AnalyticsEvent;
using engine::NativePlugin;

// Both the plug-in and the analytics service keep a log, so a test can check what reached them as
// well as the manager's own state.
class NotificationsManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store = engine::testing::InstallMemoryStore();
    LoadEmptyScene();
    FireBaseController::Instance();
    // Readiness is settled before a test acts, so events reported later find the service
    // available.
    engine::AnalyticsService::ResolveReadiness(engine::AnalyticsStatus::Available);
  }
  static int Clears() {
    int count = 0;
    // The comparison adds 1 for a matching call and 0 for another, over the whole log so far.
    // Tests therefore compare running totals, not calls since the last check.
    for (const auto& call : NativePlugin::Calls())
      count += call.method == "clearNotifications";
    return count;
  }
  static std::vector<AnalyticsEvent> NotificationEvents() {
    std::vector<AnalyticsEvent> of;
    for (const AnalyticsEvent& e : engine::AnalyticsService::Events())
      if (e.name == "Notification")
        of.push_back(e);
    return of;
  }
  engine::MemoryPreferenceStore* store = nullptr;
};

TEST_F(NotificationsManagerTest, ClearsTheDevicesRemindersAtStartAndOnEveryReturn) {
  NotificationsManager::Instance();
  EXPECT_EQ(Clears(), 1);
  // Going into the background clears nothing; coming back does, which takes the total from 1 to 2.
  engine().SetPaused(true);
  EXPECT_EQ(Clears(), 1);
  engine().SetPaused(false);
  EXPECT_EQ(Clears(), 2);
}

struct OpeningCase {
  const char* name;
  std::optional<std::string> answer;  // none: the plug-in call fails
  std::optional<std::string> parameter;
};

class Opening : public NotificationsManagerTest,
                public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, IsReportedOnlyForAReminderKind) {
  // The event's last value is the time in hours and minutes: 09:05:30 becomes "09:05", with the
  // leading zero kept and the seconds dropped.
  engine::WallClock::SetFixed(engine::DateTime(2026, 5, 4, 9, 5, 30));
  NotificationsManager::Instance();
  // The answer is set only after the manager exists, so the one event expected below comes from
  // the pause and return, not from the start.
  if (GetParam().answer)
    NativePlugin::SetAnswer("fromNotification", *GetParam().answer);
  else
    NativePlugin::SetFailing("fromNotification", true);
  engine().SetPaused(true);
  engine().SetPaused(false);
  if (GetParam().parameter) {
    EXPECT_EQ(NotificationEvents(),
              (std::vector<AnalyticsEvent>{{"Notification", *GetParam().parameter, "09:05"}}));
  } else {
    EXPECT_TRUE(NotificationEvents().empty());
  }
}

// A number alone is not enough: "-1" and "7" lie outside the reminder kinds and give no event,
// just as a failed call does.
INSTANTIATE_TEST_SUITE_P(Answers, Opening,
                         ::testing::Values(OpeningCase{"Daily", "0", "open_type_daily"},
                                           OpeningCase{"ThirtyDaily", "2", "open_type_thirtyDaily"},
                                           OpeningCase{"NotFromOne", "-1", std::nullopt},
                                           OpeningCase{"Unknown", "7", std::nullopt},
                                           OpeningCase{"FailedRead", std::nullopt, std::nullopt}),
                         [](const ::testing::TestParamInfo<OpeningCase>& param) {
                           return std::string(param.param.name);
                         });

struct StripCase {
  const char* name;
  int sdk;
  std::string text;
  std::string shown;
};

class OldAndroid : public NotificationsManagerTest,
                   public ::testing::WithParamInterface<StripCase> {};

TEST_P(OldAndroid, KeepsOnlyWhatItCanShow) {
  engine::Device::SetAndroidApiLevel(GetParam().sdk);
  NotificationsManager* manager = NotificationsManager::Instance();
  // Header and message get the same text, so one expected string checks that both fields are cut
  // in place.
  NotificationsManager::NotificationJson record{GetParam().text, GetParam().text, 0};
  manager->StripEmoji(record);
  EXPECT_EQ(record.header, GetParam().shown);
  EXPECT_EQ(record.message, GetParam().shown);
}

// A symbol inside a word takes the rest of that word with it: in the second case "now" goes too,
// up to the space, leaving "Go fast". A space after a symbol survives, hence " Go". Level 22
// strips and level 23 leaves the same bytes alone, which fixes the border between them.
INSTANTIATE_TEST_SUITE_P(
    Texts, OldAndroid,
    ::testing::Values(StripCase{"LeadingEmoji", 22, "\xf0\x9f\x9a\x97 Go", " Go"},
                      StripCase{"EmojiInAWord", 22, "Go\xe2\x9c\xa8now fast", "Go fast"},
                      StripCase{"Plain", 22, "Come back!", "Come back!"},
                      StripCase{"NewerAndroid", 23, "\xf0\x9f\x9a\x97 Go", "\xf0\x9f\x9a\x97 Go"}),
    [](const ::testing::TestParamInfo<StripCase>& param) { return std::string(param.param.name); });

TEST_F(NotificationsManagerTest, TheShippedTextsCoverEveryKindAndReadOnOldAndroid) {
  engine::Device::SetAndroidApiLevel(21);
  NotificationsManager* manager = NotificationsManager::Instance();
  for (int type : {0, 1, 2}) {
    ASSERT_TRUE(manager->notificationDictionary.contains(type)) << type;
    // Each byte must lie between space and '~'. No byte of a multi-byte UTF-8 character is in that
    // range, so one such character in a shipped text fails here.
    for (const auto& text : manager->notificationDictionary[type])
      for (char c : text.header + text.message)
        EXPECT_TRUE(c >= ' ' && c <= '~') << text.header;
  }
  // Pausing at 22:00 on 4 May plans three reminders: the next day at 08:30, three days on at
  // 13:00, and thirty days on at 13:00, which is 3 June.
  engine::WallClock::SetFixed(engine::DateTime(2026, 5, 4, 22, 0, 0));
  engine().SetPaused(true);
  ASSERT_EQ(manager->LastPlanned().size(), 3u);
  EXPECT_EQ(manager->LastPlanned()[0].when, engine::DateTime(2026, 5, 5, 8, 30, 0));
  EXPECT_EQ(manager->LastPlanned()[1].when, engine::DateTime(2026, 5, 7, 13, 0, 0));
  EXPECT_EQ(manager->LastPlanned()[2].when, engine::DateTime(2026, 6, 3, 13, 0, 0));
  EXPECT_EQ(NotificationsManager::GetNotificationTime(9), engine::DateTime::MinValue());
  // Nothing reaches the plug-in: no reminder is scheduled yet.
  for (const auto& call : NativePlugin::Calls())
    EXPECT_NE(call.method, "startNotification");
}

TEST_F(NotificationsManagerTest, TheToggleChangesOnlyItsLook) {
  engine::GameObject* go = engine::GameObject::Create("Notify");
  auto* toggle = go->AddComponent<NotificationToggle>();
  const bool before = toggle->state();
  // The count is taken after the toggle is built, so only a save made by the click could change
  // it.
  const int saves = store->SaveCount();
  toggle->OnClick();
  EXPECT_NE(toggle->state(), before);
  EXPECT_EQ(store->SaveCount(), saves);
}

}  // namespace
