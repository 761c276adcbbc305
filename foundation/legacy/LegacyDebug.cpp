/*
 * Passes network messages and exception dumps on to the global TWDebug, supplying its own layout
 * for the dump.
 */
#include "foundation/legacy/LegacyDebug.h"

#include <string>

#include "foundation/logging/TWDebug.h"
#include "platform/core/Console.h"

namespace TWSharedScripts {

// The leading :: in the body matters: a bare TWDebug here names this class, and the call would
// recurse.
void TWDebug::LogNetworkAction(std::string_view text, bool error) {
  ::TWDebug::LogNetworkAction(text, error);
}

void TWDebug::WriteExceptionInfo(const ExceptionInfo& exception) {
  // Ends in a line break because it is joined twice below.
  const std::string message = "Message: " + exception.message + "\n";
  engine::Console::Error(message + message + "Exception Type: " + exception.typeName + "\n" +
                         "Source: " + exception.source + "\n" + "StrackTrace: " +
                         exception.stackTrace + "\n" + "TargetSite: " + exception.targetSite);
}

void TWDebug::DumpException(const ExceptionInfo& exception) {
  ::TWDebug::DumpExceptionWith(exception, &TWDebug::WriteExceptionInfo);
}

}  // namespace TWSharedScripts
