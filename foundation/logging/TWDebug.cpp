/*
 * Keeps a short rolling log for the screen and writes warnings, errors and exception dumps to the
 * console. The screen log belongs to one component made on demand, while the console functions are
 * static and need no instance.
 */
#include "foundation/logging/TWDebug.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"

namespace {
const bool kRegistered = engine::StaticState::Register(&TWDebug::ForgetInstance);
}  // namespace

// The handle reads null once the component is destroyed, so the next call makes a new holder with
// an empty log.
TWDebug* TWDebug::Instance() {
  if (TWDebug* live = m_Instance.Get())
    return live;
  engine::GameObject* holder = engine::GameObject::Create("TWDebug");
  if (!holder)
    return nullptr;
  TWDebug* made = holder->AddComponent<TWDebug>();
  m_Instance = made;
  return made;
}

void TWDebug::AddLog(std::string text) {
  m_LogList.push_back(std::move(text));
  while (m_LogList.size() > static_cast<std::size_t>(MAX_LOGS))
    m_LogList.pop_front();
  UpdateLogText();
}

void TWDebug::UpdateLogText() {
  std::string text;
  for (const auto& line : m_LogList)
    text += line + "\n";
  m_TextComponent.text = std::move(text);
}

void TWDebug::LogNetworkAction(std::string_view text, bool error) {
  if (error)
    engine::Console::Warning("[Network]" + std::string(text));
}

void TWDebug::LogMessage(const std::string& text) {
  engine::Console::Log(text);
}

void TWDebug::LogWarningText(const std::string& text) {
  engine::Console::Warning(text);
}

void TWDebug::LogErrorText(const std::string& text) {
  engine::Console::Error(text);
}

// Each label is written even when its field is empty; records made by ExceptionInfo::From fill
// only the message and type.
void TWDebug::WriteExceptionInfo(const ExceptionInfo& exception) {
  const std::string text =
      "Message: " + exception.message + "\n" + "Exception Type: " + exception.typeName + "\n" +
      "Source: " + exception.source + "\n" + "StrackTrace: " + exception.stackTrace + "\n" +
      "TargetSite: " + exception.targetSite;
  engine::Console::Error(text);
}

void TWDebug::DumpException(const ExceptionInfo& exception) {
  DumpExceptionWith(exception, &TWDebug::WriteExceptionInfo);
}

// Goes one level deep: for A caused by B caused by C, it writes A and B. writeInfo must not be
// null.
void TWDebug::DumpExceptionWith(const ExceptionInfo& exception,
                                void (*writeInfo)(const ExceptionInfo&)) {
  engine::Console::Exception(exception.message, exception.stackTrace);
  engine::Console::Warning("--------- Outer Exception Data ---------");
  writeInfo(exception);
  if (exception.inner) {
    engine::Console::Warning("--------- Inner Exception Data ---------");
    writeInfo(*exception.inner);
  }
}
