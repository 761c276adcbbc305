#pragma once
// What the game reports about a failure: the message, the type, where it came from
// and the failure that caused it, if any. Built from a C++ exception (the nested
// exception, when there is one, becomes the inner failure).

#include <exception>
#include <memory>
#include <string>

struct ExceptionInfo {
  std::string message;
  std::string typeName;  // the full (demangled) name of the exception's type
  std::string source;
  std::string stackTrace;
  std::string targetSite;
  std::shared_ptr<const ExceptionInfo> inner;

  static ExceptionInfo From(const std::exception& exception);
};
