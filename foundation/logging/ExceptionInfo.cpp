/*
 * Turns an exception and the chain nested in it into linked records, from the outermost inwards.
 */
#include "foundation/logging/ExceptionInfo.h"

#include <typeinfo>

#include "foundation/extensions/TypeName.h"

ExceptionInfo ExceptionInfo::From(const std::exception& exception) {
  ExceptionInfo info;
  info.message = exception.what();
  info.typeName = TWExtensions::DemangledName(typeid(exception));
  try {
    // Does nothing when no exception is nested, which leaves inner null and ends the recursion.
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
