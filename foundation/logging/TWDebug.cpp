#include "foundation/logging/TWDebug.h"

#include "platform/core/Console.h"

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

void TWDebug::WriteExceptionInfo(const ExceptionInfo& exception) {
  const std::string text =
      "Message: " + exception.message + "\n" + "Exception Type: " + exception.typeName + "\n" +
      "Source: " + exception.source + "\n" + "StrackTrace: " + exception.stackTrace + "\n" +
      "TargetSite: " + exception.targetSite;
  engine::Console::Error(text);
}

void TWDebug::DumpException(const ExceptionInfo& exception) {
  engine::Console::Exception(exception.message, exception.stackTrace);
  engine::Console::Warning("--------- Outer Exception Data ---------");
  WriteExceptionInfo(exception);
  if (exception.inner) {
    engine::Console::Warning("--------- Inner Exception Data ---------");
    WriteExceptionInfo(*exception.inner);
  }
}
