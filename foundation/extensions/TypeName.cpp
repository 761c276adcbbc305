/*
 * Turns a mangled type name into readable text, falling back to the raw name.
 */
#include "foundation/extensions/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace TWExtensions {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : type.name();
  // The demangler's buffer comes from malloc; freeing null does nothing.
  std::free(readable);
  return out;
}

}  // namespace TWExtensions
