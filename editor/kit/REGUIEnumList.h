#pragma once
// A drop-down over the names of a named enumeration, in declaration order, showing the
// current value: the inspectors' type, sound, animation and location choices.

#include <string>
#include <vector>

#include "platform/gui/Gui.h"
#include "shared/enums/EnumNames.h"

namespace DazIvoz {

template <NamedEnum E>
const std::vector<std::string>& REEnumListNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& entry : Members<E>())
      list.emplace_back(entry.name);
    return list;
  }();
  return names;
}

// Draws the list; true when another value was chosen, which `chosen` then holds.
template <NamedEnum E>
bool REEnumList(const std::string& id, E current, E& chosen) {
  const auto members = Members<E>();
  int selected = -1;
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].value == current)
      selected = static_cast<int>(i);
  if (!engine::gui::Current().DropDown(id, selected, REEnumListNames<E>()) || selected < 0)
    return false;
  chosen = members[static_cast<std::size_t>(selected)].value;
  return chosen != current;
}

}  // namespace DazIvoz
