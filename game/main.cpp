/*
 * Process entry point, which leaves all work to RunProgram.
 */
#include "game/game.h"

// RunProgram's return value becomes the exit status.
int main() { return RunProgram(); }
