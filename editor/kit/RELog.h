#pragma once
// One entry of the editor's copy of the console log.

#include <string>

#include "platform/core/Console.h"

namespace DazIvoz {

struct RELog {
  engine::LogType LType = engine::LogType::Log;
  std::string Message;
};

}  // namespace DazIvoz
