#pragma once
// The channel-based debug facade. The general, interface, file, unit-test and
// network channels are switched off in this build, except that network errors
// still show as warnings; value messages and warnings and errors go to the console.

#include <concepts>
#include <deque>
#include <exception>
#include <string>
#include <string_view>

#include "foundation/logging/ExceptionInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector2.h"
#include "platform/text/TextFormat.h"

class TWDebug : public engine::Component {
 public:
  static constexpr int MAX_LOGS = 50;

  // The on-screen text, pinned to the top-left corner of the screen.
  struct ScreenText {
    std::string text;
    engine::Vector2 viewportPosition{0.0f, 1.0f};
  };

  // The on-screen log's holder, created with its own object when there is none.
  static TWDebug* Instance();
  // Keeps the line (the newest MAX_LOGS only) and refreshes the text.
  void AddLog(std::string text);
  // The kept lines, oldest first, each followed by a line break.
  void UpdateLogText();
  const ScreenText& Text() const { return m_TextComponent; }
  const std::deque<std::string>& Lines() const { return m_LogList; }
  static void ForgetInstance() { m_Instance.Reset(); }

  // Switched-off channels: nothing is written.
  static void Log(std::string_view) {}
  static void LogUIAction(std::string_view) {}
  static void LogIOAction(std::string_view) {}
  static void LogUnitTest(std::string_view) {}
  static void LogNetworkAction(std::string_view) {}
  // A network error shows as the warning "[Network]" + text; otherwise nothing.
  static void LogNetworkAction(std::string_view text, bool error);

  // A value (not a text) goes to the console log.
  template <typename T>
  requires(!std::convertible_to<const T&, std::string_view>) static void Log(const T& message) {
    LogMessage(engine::text::ToText(message));
  }
  template <typename T>
  static void LogWarning(const T& message) {
    LogWarningText(engine::text::ToText(message));
  }
  template <typename T>
  static void LogError(const T& message) {
    LogErrorText(engine::text::ToText(message));
  }

  // The exception entry, then the outer details and, when there is one, the inner.
  static void DumpException(const ExceptionInfo& exception);
  static void DumpException(const std::exception& exception) {
    DumpException(ExceptionInfo::From(exception));
  }
  // One console error of five lines: message, type, source, stack trace, target.
  static void WriteExceptionInfo(const ExceptionInfo& exception);
  // The dump's layout with the caller's way of writing one exception's details
  // (the older copy of this facade writes them differently).
  static void DumpExceptionWith(const ExceptionInfo& exception,
                                void (*writeInfo)(const ExceptionInfo&));

 private:
  static inline engine::Handle<TWDebug> m_Instance;
  std::deque<std::string> m_LogList;
  ScreenText m_TextComponent;

  static void LogMessage(const std::string& text);
  static void LogWarningText(const std::string& text);
  static void LogErrorText(const std::string& text);
};
