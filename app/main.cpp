// The game executable. Grows into the full game as the subsystems land.
#include "platform/core/Console.h"

int main() {
  engine::Console::Log("Game started");
  return 0;
}
