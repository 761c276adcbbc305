#pragma once
// The readable full name of a C++ type ("std::vector<int>", "HouseAdState"), for
// messages that say what failed to load.

#include <string>
#include <typeinfo>

namespace TWExtensions {

std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace TWExtensions
