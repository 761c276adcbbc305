#pragma once
// The older copy of the debug facade: every channel off except network errors,
// and an exception dump whose details repeat the message line. A component (it
// may sit on a scene object) with no state: everything is static.

#include <exception>
#include <string_view>

#include "foundation/logging/ExceptionInfo.h"
#include "platform/core/Component.h"

namespace TWSharedScripts {

class TWDebug : public engine::Component {
 public:
  static void Log(std::string_view) {}
  static void LogUIAction(std::string_view) {}
  static void LogIOAction(std::string_view) {}
  static void LogNetworkAction(std::string_view) {}
  static void LogUnitTest(std::string_view) {}
  // A network error shows as the warning "[Network]" + text; otherwise nothing.
  static void LogNetworkAction(std::string_view text, bool error);

  static void DumpException(const ExceptionInfo& exception);
  static void DumpException(const std::exception& exception) {
    DumpException(ExceptionInfo::From(exception));
  }
  static void WriteExceptionInfo(const ExceptionInfo& exception);
};

}  // namespace TWSharedScripts
