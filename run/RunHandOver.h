#pragma once
// The run controller's start, restart and end, as the menus hand a run over. The run
// controller grows the track work behind these (streaming the cells, the player, the
// environment); what stands here is the part the menus rely on: the game state, and
// the heads-up display told that a run starts.

class csVellDash;

namespace RunHandOver {

// Starts a run: the heads-up display's once-per-run state cleared, the death-rocket
// prompt hidden, the game state Playing.
void StartNewGame(csVellDash& run);
// Clears the last run's mystery box, then starts a run.
void RunAgain(csVellDash& run);
// Ends the run; the caller sets the game state.
void EndGame(csVellDash& run);

}  // namespace RunHandOver
