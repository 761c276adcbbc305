#pragma once
// Type names as text, for naming service objects and for logs.
//
// TypeName gives the demangled C++ name ("Ads::Banner", "engine::Component").
// TypeNameWithoutNamespace drops the leading namespaces and joins what is left
// (enclosing classes, then the class) with '+': a class Banner nested in class
// Ads reads "Ads+Banner". C++ names do not say which parts are namespaces, so a
// part counts as one when it is registered: "std", "engine", "DazIvoz",
// "TWUtils", "testing" and anonymous namespaces are; others can be added.
// Template arguments are kept as they are.

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);
std::string TypeNameWithoutNamespace(const std::type_info& type);
// The same, from a demangled name.
std::string StripNamespaces(std::string_view demangled);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}
template <class T>
std::string TypeNameWithoutNamespace() {
  return TypeNameWithoutNamespace(typeid(T));
}

class TypeNames {
 public:
  static void AddNamespace(std::string name);
  static bool IsNamespace(std::string_view name);
  static void Reset();
};

}  // namespace engine
