/*
 * Loads reminder texts grouped by type, plans one of each when the app is paused, and reports to
 * analytics when the app was opened from a reminder. Start-up decides first whether emojis can be
 * shown, because the texts are stripped while they load. A pause fills planned_ with a random text
 * and a time for each type; a resume reports the opening and cancels what the native side holds.
 * Types 0, 1 and 2 are the kinds with a name and a time.
 */
#include "menuservices/notifications/NotificationsManager.h"

#include <cstdio>

#include "foundation/extensions/JsonHelper.h"
#include "foundation/logging/EditorDebug.h"
#include "menuservices/ads/Banner.h"
#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/device/Device.h"
#include "services/analytics/FireBaseController.h"
#include "services/keystore/NativeManager.h"

// A missing header or message becomes empty, but one that is present and not a string makes the
// JSON library throw. A type that is missing or not an integer becomes -1, which has no name and
// no time.
void from_json(const nlohmann::json& j, NotificationsManager::NotificationJson& n) {
  n.header = j.value("header", std::string());
  n.message = j.value("message", std::string());
  n.type = j.contains("type") && j["type"].is_number_integer() ? j["type"].get<int>() : -1;
}

namespace {

constexpr int kLastApiWithoutEmojis = 22;

const char* KindName(int type) {
  switch (type) {
    case 0:
      return "daily";
    case 1:
      return "threeDaily";
    case 2:
      return "thirtyDaily";
    default:
      return nullptr;
  }
}

// Keeps empty words, so joining them again with single spaces restores the spacing: two spaces in
// a row give an empty word between them, and an empty text gives one empty word.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  words.push_back(word);
  return words;
}

}  // namespace

void NotificationsManager::Constructor() {
  engine::Object::DontDestroyOnLoad(&gameObject());
  // Must come before LoadNotifications, which reads allowEmojis for each record and keeps only the
  // stripped text.
  CanDisplayEmojis();
  LoadNotifications();
  if (PluginInterface::NativeManager* native = PluginInterface::NativeInstance())
    native->CancelNotifications();
}

int NotificationsManager::getSDKInt() {
  return engine::Device::AndroidApiLevel();
}

void NotificationsManager::CanDisplayEmojis() {
  const int sdk = getSDKInt();
  TWUtils::EditorDebug::Log("SDK: " + std::to_string(sdk));
  // 0: not on Android, where every text can be shown.
  if (sdk > 0 && sdk <= kLastApiWithoutEmojis) {
    TWUtils::EditorDebug::Log("ALLOW EMOJIS SET TO FALSE: " + engine::Device::OperatingSystem());
    allowEmojis = false;
  }
}

void NotificationsManager::LoadNotifications() {
  const std::optional<std::string> text = engine::Resources::LoadText(notificationDataString);
  if (!text) {
    engine::Console::Warning(std::string("Notifications:/ no resource ") + notificationDataString);
    return;
  }
  std::vector<NotificationJson> records;
  try {
    records = JsonHelper::FromJson<NotificationJson>(*text);
  } catch (const std::exception& e) {
    engine::Console::Error(std::string("Notifications:/ the reminder texts do not read: ") +
                           e.what());
    return;
  }
  // Reached only when the whole text was read: an exception above leaves the dictionary as it was,
  // not half filled.
  for (NotificationJson& record : records) {
    StripEmoji(record);
    notificationDictionary[record.type].push_back(record);
  }
}

void NotificationsManager::StripEmoji(NotificationJson& data) const {
  if (allowEmojis)
    return;
  data.header = StripEmoji(SplitAtSpaces(data.header));
  data.message = StripEmoji(SplitAtSpaces(data.message));
}

std::string NotificationsManager::StripEmoji(const std::vector<std::string>& splitString) {
  std::string joined;
  for (std::size_t i = 0; i < splitString.size(); ++i) {
    if (i > 0)
      joined += ' ';
    joined += StripEmoji(splitString[i]);
  }
  return joined;
}

// Cuts a word at its first byte outside that range and drops the rest, including later plain
// letters. "Go" followed by an emoji stays "Go", and a word that starts with an emoji becomes
// empty. The bytes of a multi-byte UTF-8 character fail the test whether char is signed or not.
std::string NotificationsManager::StripEmoji(const std::string& str) {
  // The run of printable ASCII ('!' to '~') the text starts with.
  std::size_t end = 0;
  while (end < str.size() && str[end] >= '!' && str[end] <= '~')
    ++end;
  return str.substr(0, end);
}

// Counts from the start of today, not from the present moment. A pause at 23:50 puts type 0 at
// 08:30 the next morning, under nine hours later; type 1 falls at 13:00 three days on. Other types
// get MinValue.
engine::DateTime NotificationsManager::GetNotificationTime(int type) {
  const engine::DateTime today = engine::WallClock::Now().Date();
  switch (type) {
    case 0:
      return today.AddDays(1).AddHours(8.5);
    case 1:
      return today.AddDays(3).AddHours(13);
    case 2:
      return today.AddDays(30).AddHours(13);
    default:
      return engine::DateTime::MinValue();
  }
}

void NotificationsManager::OnApplicationPause(bool paused) {
  if (paused) {
    SetNotifications();
    return;
  }
  Ads::Banner::ChangeBannerPosition();
  SendFromNotification();
  if (PluginInterface::NativeManager* native = PluginInterface::NativeInstance())
    native->CancelNotifications();
}

void NotificationsManager::SendFromNotification() {
  PluginInterface::NativeManager* native = PluginInterface::NativeInstance();
  if (native == nullptr)
    return;
  const int answer = native->FromNotification();
  // An answer without a name means there is no known reminder to report, so nothing is logged.
  if (KindName(answer) != nullptr)
    SendFromNotification(answer);
}

void NotificationsManager::SendFromNotification(int type) {
  const char* name = KindName(type);
  if (name == nullptr)
    return;
  const engine::DateTime now = engine::WallClock::Now();
  char time[8];
  // The remainders hold each number to two digits, so a time such as "08:05" with its terminator
  // takes six of the eight bytes.
  std::snprintf(time, sizeof time, "%02d:%02d", now.Hour() % 100, now.Minute() % 100);
  if (FireBaseController* analytics = FireBaseController::Instance())
    analytics->LogEvent("Notification", std::string("open_type_") + name, time);
}

void NotificationsManager::SetNotifications() {
  // Starting from an empty plan makes each pause replace the last one's choices instead of adding
  // to them.
  planned_.clear();
  for (const auto& [type, texts] : notificationDictionary) {
    if (texts.empty())
      continue;
    // Both ends of the range can be drawn, hence the size minus one; with three texts the pick is
    // 0, 1 or 2. The check for an empty list above keeps the upper end from being -1.
    const int pick = engine::Random::RangeInclusive(0, static_cast<int>(texts.size()) - 1);
    planned_.push_back({type, GetNotificationTime(type), texts[static_cast<std::size_t>(pick)]});
  }
}

void NotificationToggle::OnClick() {
  engine::Console::Log("Notification Toggle");
  state(!state());
}
