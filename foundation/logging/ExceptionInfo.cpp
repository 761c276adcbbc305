#include "foundation/logging/ExceptionInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {
std::string Demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : name;
  std::free(readable);
  return out;
}
}  // namespace

ExceptionInfo ExceptionInfo::From(const std::exception& exception) {
  ExceptionInfo info;
  info.message = exception.what();
  info.typeName = Demangle(typeid(exception).name());
  try {
    std::rethrow_if_nested(exception);
  } catch (const std::exception& nested) {
    info.inner = std::make_shared<ExceptionInfo>(From(nested));
  } catch (...) {
    auto unknown = std::make_shared<ExceptionInfo>();
    unknown->message = "unknown exception";
    info.inner = unknown;
  }
  return info;
}
