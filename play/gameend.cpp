// The end of a game said: which way it ended, decided once when it is found over, in a
// short text under the board, in one line on the console (which the page shows under its
// board), to a screen reader, and with --draws in the record.
#include <cstdio>

#include "play/play.h"

GameEnd gameEnd;

static bool endDecided;  // this game's end has been decided and said

// A clock below zero is found when it is settled, before the end of the game is looked
// for: a flag falls first. The player's clock is settled before the computer's move, so
// when both have run out the player's fell first.
static GameEnd EndFound() {
  if (playerRemaining < 0) return playerIsWhite ? WhiteFlagFell : BlackFlagFell;
  if (computerRemaining < 0) return playerIsWhite ? BlackFlagFell : WhiteFlagFell;
  if (MoveCount[1] < 1) return EndWithoutMoves();
  if (drawsEndGames) return DrawInPosition();
  return NotEnded;
}

static void SayOnTheConsole(const char *text) {
  char line[80];
  snprintf(line, sizeof line, "Game %d: %s", gameNumber, text);
  SayOnConsole(line);
}

void NoteEndOfGame() {
  if (endDecided) return;
  endDecided = true;
  gameEnd = EndFound();
  if (gameEnd == NotEnded) return;
  DrawEndText(GameEnds[gameEnd].text, ColourYellow);
  SayOnTheConsole(GameEnds[gameEnd].text);
  // Without --draws the record keeps its layout of old, which has no end line; a draw
  // needs one, as its moves do not show it.
  if (drawsEndGames) WriteGameEnd(gameEnd, sideToMove == Black);
}

void ForgetEndOfGame(bool gameGoesOn) {
  if (gameEnd != NotEnded) {
    DrawEndText(GameEnds[gameEnd].text, ColourBlack);
    if (gameGoesOn) SayOnTheConsole("moves taken back, the game goes on");
  }
  gameEnd = NotEnded;
  endDecided = false;
}
