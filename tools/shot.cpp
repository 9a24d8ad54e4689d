// vgachess-shot FILE.png: the README's picture of the game. The program's own start-up
// and loops play a short game through the headless backend; the keys come from the
// director below, which the backend calls whenever its key queue runs dry, exactly where
// the game would wait for the next key. The human plays the book's moves, takes a piece
// when the book gives no more, and finally picks up a piece (the from-square marker
// shows) and moves the cursor towards its destination; then the screen is written.
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless/headless.h"
#include "play/play.h"

namespace {

constexpr uint64_t GameSeed = 20;      // fixes the book's shuffle and the root's random bias
constexpr int MovesBeforeCapture = 3;  // book moves the human plays before it looks for a capture
constexpr int MostMoves = 8;           // the human's moves before the last one in any case

std::string shotPath, scratchFolder;
int movesPlayed = 0;
bool captured = false;
bool finalMoveStarted = false;

bool WritePng(const char *path) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = ScreenWidth;
  image.height = ScreenHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  png_byte colourMap[16 * 3];
  for (int i = 0; i < 16; i++) {
    const uint32_t rgb = PaletteColour(i);
    colourMap[3 * i] = png_byte(rgb >> 16);
    colourMap[3 * i + 1] = png_byte(rgb >> 8);
    colourMap[3 * i + 2] = png_byte(rgb);
  }
  return png_image_write_to_file(&image, path, 0, Framebuffer, ScreenWidth, colourMap) != 0;
}

void PushKey(uint8_t key) { HeadlessPushKeys(&key, 1); }

void PushExtendedKey(uint8_t scanCode) {
  PushKey(KeyExtended);
  PushKey(scanCode);
}

// Cursor keys from the cursor's cell (column, row from the bottom) to the square's.
void PushCursorWalk(int &column, int &row, int file, int rank) {
  const int toColumn = whiteAtBottom ? file : 9 - file, toRow = whiteAtBottom ? rank : 9 - rank;
  for (; column < toColumn; column++) PushExtendedKey(KeyRight);
  for (; column > toColumn; column--) PushExtendedKey(KeyLeft);
  for (; row < toRow; row++) PushExtendedKey(KeyUp);
  for (; row > toRow; row--) PushExtendedKey(KeyDown);
}

// The keys of a whole move: to the from-square, Enter, to the to-square and, unless the
// move is to be left open, Enter again.
void PushMove(const MoveEntry &move, bool confirm) {
  int column = cursorColumn, row = cursorRow;
  PushCursorWalk(column, row, move.fromFile, move.fromRank);
  PushKey(KeyEnter);
  PushCursorWalk(column, row, move.toFile, move.toRank);
  if (confirm) PushKey(KeyEnter);
}

bool IsCapture(const MoveEntry &move) { return board(move.toFile, move.toRank) != 0; }

// The side to move's legal moves are in the ply-1 table: the main loop's end-of-game
// check has just generated them.
bool FindLegalMove(bool (*wanted)(const MoveEntry &), MoveEntry &found) {
  for (int i = 1; i <= MoveCount[1]; i++)
    if (wanted(MoveTable[1][i])) {
      found = MoveTable[1][i];
      return true;
    }
  return false;
}

bool IsBookMove(const MoveEntry &move) {
  MoveEntry book{};
  if (!FindBookMove(MoveHistory, book.fromFile, book.fromRank, book.toFile, book.toRank)) return false;
  return move.fromFile == book.fromFile && move.fromRank == book.fromRank && move.toFile == book.toFile &&
         move.toRank == book.toRank;
}

bool IsBookCapture(const MoveEntry &move) { return IsBookMove(move) && IsCapture(move); }
bool IsQuiet(const MoveEntry &move) { return !IsCapture(move); }
bool IsQuietMinorPieceMove(const MoveEntry &move) {
  const int type = PieceType(board(move.fromFile, move.fromRank));
  return IsQuiet(move) && (type == Knight || type == Bishop);
}
bool AnyMove(const MoveEntry &) { return true; }

// The human's next move: the book's, a capture as soon as one is legal after the first
// few moves, and otherwise the first legal move.
bool ChooseMove(MoveEntry &move) {
  if (!captured && FindLegalMove(IsBookCapture, move)) return true;
  if (!captured && movesPlayed >= MovesBeforeCapture && FindLegalMove(IsCapture, move)) return true;
  return FindLegalMove(IsBookMove, move) || FindLegalMove(AnyMove, move);
}

void RemoveScratchFolder() {
  remove((scratchFolder + "/" + DefaultRecordPath).c_str());
  rmdir(scratchFolder.c_str());
}

void WriteShotAndEnd() {
  const bool written = WritePng(shotPath.c_str());
  if (!written) fprintf(stderr, "vgachess-shot: cannot write %s\n", shotPath.c_str());
  EndProgram();
  RemoveScratchFolder();
  exit(written ? 0 : 1);
}

// Called by the headless ReadKey whenever its queue is empty.
void DirectNextKeys() {
  if (finalMoveStarted || gameOver || MoveCount[1] < 1) WriteShotAndEnd();
  if (movesPlayed == 0) PushExtendedKey(KeyF5);  // the analysis display on
  MoveEntry move{};
  const bool last = captured || movesPlayed >= MostMoves;
  if (last) {
    if (!FindLegalMove(IsQuietMinorPieceMove, move) && !FindLegalMove(IsQuiet, move)) FindLegalMove(AnyMove, move);
    finalMoveStarted = true;
  } else {
    ChooseMove(move);
    if (IsCapture(move)) captured = true;
  }
  PushMove(move, !last);
  movesPlayed++;
}

// The record file of the run goes into a folder of its own, removed at the end.
bool EnterScratchFolder() {
  char name[] = "/tmp/vgachess-shot-XXXXXX";
  if (!mkdtemp(name)) return false;
  scratchFolder = name;
  return chdir(name) == 0;
}

std::string AbsolutePath(const char *path) {
  if (path[0] == '/') return path;
  char folder[4096];
  if (!getcwd(folder, sizeof folder)) return path;
  return std::string(folder) + "/" + path;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: vgachess-shot FILE.png\n");
    return 2;
  }
  shotPath = AbsolutePath(argv[1]);
  if (!EnterScratchFolder()) {
    fprintf(stderr, "vgachess-shot: no scratch folder\n");
    return 1;
  }
  HeadlessReset();
  HeadlessSetAutoAdvance(1);  // the clocks and the search's time check see time pass
  char answers[] = "5\n5\n0\n";
  FILE *in = fmemopen(answers, sizeof answers - 1, "r");
  FILE *out = fopen("/dev/null", "w");
  const int code = RunStartup(in, out);
  fclose(in);
  fclose(out);
  if (code != 0) return code;
  RandomSeed(GameSeed);
  SetCloseHandler(DirectNextKeys);
  PlayGames();
  WriteShotAndEnd();  // not reached: the director ends the run
}
