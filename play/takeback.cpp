// Taking moves back (F7): the computer's last move and the player's move before it, so
// that the player chooses again. The game's history replays the moves that stay; what the
// history does not hold is kept here for every move as it is made: the record's length
// before its text, the clocks before it, and its text for the move list. The record is cut
// back to its length before the player's move, so that it reads as if the two moves had
// never been made.
#include <cstdio>

#include "play/play.h"

namespace {

struct MoveMark {
  int64_t recordLength;                        // before the move's text
  int32_t playerRemaining, computerRemaining;  // the clocks before the move
  int32_t searchElapsed;                       // what the time checks had counted, which a book move costs
  char text[20];                               // the move's text, as the move list shows it
};
MoveMark marks[HistoryCapacity];  // [i]: the game's move i + 1, while the history keeps it

// The move list as the kept moves left it: their last MoveListLines texts, the older lines
// scrolled away as when they were made.
void ListKeptMoves() {
  ClearMoveList();
  const int kept = gameHistory.length;
  for (int i = kept > MoveListLines ? kept - MoveListLines : 0; i < kept; i++) AddMoveListLine(marks[i].text);
}

void RedrawBoard() {
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, board(file, rank));
}

// The clocks as they stood before the player's move; the player's thinking time starts
// again now.
void PutClocksBack(const MoveMark &mark) {
  playerRemaining = mark.playerRemaining;
  computerRemaining = mark.computerRemaining;
  SearchElapsed = mark.searchElapsed;
  ShowClock(playerClockText, PlayerClockSpot, playerRemaining);
  ShowClock(computerClockText, ComputerClockSpot, computerRemaining);
  turnStart = GetTime();
  timeCheckReference = turnStart;
}

}  // namespace

void KeepMoveMark(int64_t recordLength, const char *text) {
  const int index = gameHistory.length - 1;
  if (!gameHistory.complete || index < 0 || index >= HistoryCapacity) return;
  MoveMark &mark = marks[index];
  mark.recordLength = recordLength;
  mark.playerRemaining = playerRemaining;
  mark.computerRemaining = computerRemaining;
  mark.searchElapsed = SearchElapsed;
  snprintf(mark.text, sizeof mark.text, "%s", text);
}

bool TakeBackPlayersMove() {
  const int length = gameHistory.length;
  if (length < 2 || !gameHistory.complete || !RecordCanBeCut()) return false;
  const MoveMark &playersMove = marks[length - 2];
  CutRecord(playersMove.recordLength);
  TakeBackMoves(2);
  RedrawBoard();
  ListKeptMoves();
  PutClocksBack(playersMove);
  if (gameOver) {
    gameOver = false;
    DrawGameOver(ColourBlack);
  }
  ForgetEndOfGame(true);
  AnnounceTakeBack();
  return true;
}
