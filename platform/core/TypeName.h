#pragma once
// Type names as text, for naming service objects and for logs.
//
// TypeName gives the demangled C++ name ("TWPlugins::Ads::Banner").
// TypeNameWithoutNamespace drops every namespace, whatever it is called, and
// keeps enclosing classes joined with '+': a class Banner nested in class Ads in
// namespace TWPlugins reads "Ads+Banner". A C++ name does not tell a namespace
// from an enclosing class, so a nested class that wants its enclosing class's
// name in front of its own names that class:
//
//   class Ads {
//    public:
//     class Banner : public Singleton<Banner> {
//      public:
//       using EnclosingClass = Ads;
//     };
//   };
//
// Anything else in front of the last name counts as a namespace. Template
// arguments are kept as they are.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);
// The last top-level part of a demangled name ("vector<int>" of "std::vector<int>").
std::string StripNamespaces(std::string_view demangled);
// True when `inner` is spelled as a member of `outer` ("A::B::C" in "A::B").
bool IsSpelledInside(std::string_view inner, std::string_view outer);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

template <class T>
std::string TypeNameWithoutNamespace() {
  const std::string full = TypeName<T>();
  if constexpr (requires { typename T::EnclosingClass; }) {
    using Outer = typename T::EnclosingClass;
    // An alias inherited from a base nested elsewhere does not count.
    if constexpr (std::is_class_v<Outer> && !std::is_same_v<Outer, T>) {
      if (IsSpelledInside(full, TypeName<Outer>()))
        return TypeNameWithoutNamespace<Outer>() + "+" + StripNamespaces(full);
    }
  }
  return StripNamespaces(full);
}

}  // namespace engine
