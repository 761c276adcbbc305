/*
 * Records a change to the object tree, counting it before the check so it registers even when the
 * check then fails.
 */
#include "platform/core/TreeWalk.h"

#include <string>

#include "platform/core/Check.h"

namespace engine {

void TreeWalk::ExpectNone(std::string_view change, std::source_location where) {
  CountChange();
  if (Checks::kEnabled && Active())
    Checks::Fail(where.file_name(), static_cast<int>(where.line()),
                 std::string(change) + " while the object tree is being walked");
}

}  // namespace engine
