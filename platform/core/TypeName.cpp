#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/StaticState.h"

namespace engine {

namespace {
const std::set<std::string, std::less<>> kDefaultNamespaces = {
    "std", "__cxx11", "engine", "DazIvoz", "TWUtils", "testing", "(anonymous namespace)"};

std::set<std::string, std::less<>>& Namespaces() {
  static std::set<std::string, std::less<>> names = kDefaultNamespaces;
  return names;
}

const bool kRegistered = StaticState::Register(&TypeNames::Reset);

// Splits on "::" outside template brackets and parentheses.
std::vector<std::string_view> SplitTopLevel(std::string_view name) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(')
      ++depth;
    else if (c == '>' || c == ')')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      parts.push_back(name.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  parts.push_back(name.substr(start));
  return parts;
}
}  // namespace

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string StripNamespaces(std::string_view demangled) {
  const auto parts = SplitTopLevel(demangled);
  std::size_t first = 0;
  while (first + 1 < parts.size() && TypeNames::IsNamespace(parts[first]))
    ++first;
  std::string out;
  for (std::size_t i = first; i < parts.size(); ++i) {
    if (!out.empty())
      out += '+';
    out += parts[i];
  }
  return out;
}

std::string TypeNameWithoutNamespace(const std::type_info& type) {
  return StripNamespaces(TypeName(type));
}

void TypeNames::AddNamespace(std::string name) {
  Namespaces().insert(std::move(name));
}

bool TypeNames::IsNamespace(std::string_view name) {
  const auto& names = Namespaces();
  return names.find(name) != names.end();
}

void TypeNames::Reset() {
  (void)kRegistered;
  Namespaces() = kDefaultNamespaces;
}

}  // namespace engine
