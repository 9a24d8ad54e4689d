// The game-level state that the game and the protocol front end share.
#include "game/game.h"

int16_t moveNumber;
