// The game-level state shared by the main loop, the computer's turn and the move entry.
#include "game/game.h"

bool playerIsWhite = true;
bool gameOver;
bool soundOn = true;
int16_t moveNumber;
uint8_t commandKey;

bool ComputersTurn() { return (sideToMove != Black) != playerIsWhite; }
