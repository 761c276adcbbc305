/*
 * Turns compiler type names into readable text and splits them at the last top-level "::", which
 * both StripNamespaces and IsSpelledInside find through LastPartStart.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {
// Where the last "::" outside template brackets and parentheses ends, or 0.
std::size_t LastPartStart(std::string_view name) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(')
      ++depth;
    else if (c == '>' || c == ')')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      // Steps past both colons; for "std::vector<a::b>" only the first pair counts, so the result
      // is 5.
      start = i + 2;
      ++i;
    }
  }
  return start;
}
}  // namespace

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must release it with free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string StripNamespaces(std::string_view demangled) {
  return std::string(demangled.substr(LastPartStart(demangled)));
}

bool IsSpelledInside(std::string_view inner, std::string_view outer) {
  const std::size_t start = LastPartStart(inner);
  // Drops the two colons before comparing: "A::B::C" starts its last part at 6, leaving "A::B".
  return start >= 2 && inner.substr(0, start - 2) == outer;
}

}  // namespace engine
