// The program's one loop: one game per pass of the outer loop, one key per pass of the
// inner loop, with the computer moving before the key is read when it is its turn.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "play/play.h"

void StartGraphics() {
  InitGraph();
  if (GraphResult() != GrOk) exit(1);
  SetLineStyle(SolidLn, NormWidth);
}

void FatalGraphicsError(const char *text) {
  char line[400];
  snprintf(line, sizeof line, "%s: %s\n", text, GraphErrorMsg(GraphResult()));
  ReportFailure(line);
  exit(1);
}

void Beep(int hertz) {
  Sound(hertz);
  WaitHundredths(BeepHundredths);
  NoSound();
}

void EndOfGameCheck() {
  LocateKings();
  GenerateMoves(sideToMove, 1);
  if (MoveCount[1] < 1) gameOver = true;
  if (!gameOver && drawsEndGames && DrawInPosition() != NotEnded) gameOver = true;
  if (!gameOver) return;
  NoteEndOfGame();
  EraseNodeText();
  DrawGameOver(ColourYellow);
  AnnounceEndOfGame();
  if (soundOn) Beep(400);
}

static void ReadCommandKey() {
  commandKey = ReadKey();
  commandKeyExtended = commandKey == KeyExtended;
  if (commandKeyExtended) commandKey = ReadKey();
}

// The keys that the game has beyond F5: only when the player is to move, and only as
// extended keys, so that the characters with their codes still do nothing.
static void ActOnLearnersKey() {
  if (!commandKeyExtended || ComputersTurn()) return;
  if (commandKey == KeyF6 && !gameOver) TakeHint();
  if (commandKey == KeyF7) TakeBackPlayersMove();
}

static bool IsMoveKey(uint8_t key) {
  return key == KeyEnter || key == KeyUp || key == KeyLeft || key == KeyRight || key == KeyDown;
}

static void ActOnCommandKey() {
  if (commandKey == KeyF4) {
    soundOn = !soundOn;
    if (soundOn) Beep(300);
  }
  if (commandKey == KeyF5) {
    SearchDisplay = !SearchDisplay;
    DrawSearchTexts(SearchDisplay ? ColourBlue : ColourBlack);
  }
  if (commandKey == KeyF3) {
    TurnBoard();
    AnnounceBoardTurned();
  }
  if (commandKey == KeyF2) {
    playerIsWhite = !playerIsWhite;
    AnnounceSides();
  }
  if (IsMoveKey(commandKey) && !gameOver) EnterPlayerMove();
  if (IsPointerKey(commandKey) && !gameOver) EnterMoveByPointer();
  ActOnLearnersKey();  // last: the entry of a hint may leave Enter in commandKey
}

static void PlayOneGame() {
  do {
    if (AClockHasRunOut()) gameOver = true;
    if (ComputersTurn() && !gameOver) {
      ChargePlayer();
      ComputerTurn();
      ChargeComputer();
    }
    EndOfGameCheck();
    DrawCursor();
    ReadCommandKey();
    ActOnCommandKey();
    EndOfGameCheck();
  } while (commandKey != KeyF1 && commandKey != KeyEsc);
}

static void StartGame() {
  NewGame();
  gameOver = false;
  ShuffleBook();
  DrawGameOver(ColourBlack);
  DrawSearchTexts(ColourBlack);
  snprintf(ScoreText, sizeof ScoreText, "book");
  AnnounceNewGame();
}

void PlayGames() {
  do {
    StartGame();
    PlayOneGame();
  } while (commandKey != KeyEsc);
}

void EndProgram() {
  if (RecordIsOpen()) {
    WriteRecordTrailer();
    CloseRecord();
  }
  CloseGraph();
}

void EndOnWindowClose() {
  EndProgram();
  exit(0);
}

int RunProgram() {
  int code = RunStartup(stdin, stdout);
  if (code != 0) return code;
  SetCloseHandler(EndOnWindowClose);
  PlayGames();
  EndProgram();
  return 0;
}
