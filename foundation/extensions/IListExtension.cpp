/*
 * Keeps the console call out of the header, whose GetRandom template calls it.
 */
#include "foundation/extensions/IListExtension.h"

#include "platform/core/Console.h"

namespace Extensions::Ilist {

void LogEmptyGetRandom() {
  engine::Console::Error("IListExtension.GetRandom: the list is empty");
}

}  // namespace Extensions::Ilist
