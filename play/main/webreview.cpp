// The page's review view on the game's own screen: a position of a reviewed game drawn on
// the board by the game's square and frame procedures, with the move played and the
// better move framed. The game is not touched: its state is only read (the board's
// orientation), the screen as it stood is kept aside and put back when the view closes,
// and the page holds the keys and clicks meanwhile, so the game waits as it was.
#include <cstring>

#include "play/play.h"

namespace {

uint8_t screenAside[ScreenHeight][ScreenWidth];  // the game's screen under the review
bool screenKept = false;

// The pieces of a FEN's first field on the board `cells` (file-major, as the board).
bool ReadPlacement(const char *fen, PieceCode (&cells)[64]) {
  memset(cells, 0, sizeof cells);
  int file = 1, rank = 8;
  for (const char *c = fen; *c && *c != ' '; c++) {
    if (*c == '/') {
      file = 1;
      rank--;
    } else if (*c >= '1' && *c <= '8') {
      file += *c - '0';
    } else {
      const int type = PieceTypeOfLetter(*c);
      if (type == 0 || file > 8 || rank < 1) return false;
      cells[(file - 1) * 8 + rank - 1] = PieceCode(*c >= 'a' ? -type : type);
      file++;
    }
  }
  return rank == 1;
}

void FrameMove(const char *move, int colour) {
  MoveEntry m;
  if (!ParseCoordinateMove(move, m)) return;
  DrawFrame(CellOfSquare(m.fromFile, m.fromRank), colour);
  DrawFrame(CellOfSquare(m.toFile, m.toRank), colour);
}

}  // namespace

// Draws the position of `fen` on the board with `played` framed in light red and `better`
// (coordinate moves, either may be empty) in light green. False when the FEN's pieces do
// not read; nothing is drawn then.
extern "C" int WebShowReviewPosition(const char *fen, const char *played, const char *better) {
  PieceCode cells[64];
  if (!ReadPlacement(fen, cells)) return 0;
  if (!screenKept) memcpy(screenAside, Framebuffer, sizeof screenAside);
  screenKept = true;
  const int colour = GetColor();
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, cells[(file - 1) * 8 + rank - 1]);
  FrameMove(played, ColourLightRed);
  FrameMove(better, ColourLightGreen);
  SetColor(colour);
  return 1;
}

// The game's screen back as it stood before the review drew on it.
extern "C" void WebEndReview() {
  if (!screenKept) return;
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++)
      if (Framebuffer[y][x] != screenAside[y][x]) PutPixel(x, y, screenAside[y][x]);
  screenKept = false;
}

extern "C" int WebGameOver() { return gameOver ? 1 : 0; }
