/*
 * Tosses the coin by drawing 0 or 1; 0 is true.
 */
#include "foundation/utility/TWMaths.h"

#include "platform/core/Random.h"

namespace TWUtils {

bool TWMaths::RandomFiftyFifty() {
  return engine::Random::RangeInclusive(0, 1) == 0;
}

}  // namespace TWUtils
