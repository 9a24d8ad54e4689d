// The interactive program's own state, shared by the main loop, the computer's turn and
// the move entry.
#include "play/play.h"

bool playerIsWhite = true;
bool gameOver;
bool soundOn = true;
uint8_t commandKey;
bool commandKeyExtended;
bool drawsEndGames;
int gameNumber;

bool ComputersTurn() { return (sideToMove != Black) != playerIsWhite; }
