// What a screen reader's user hears, through the platform's Announce (the page's live
// region): each move as it is made, the square under the cursor as it moves, the chosen
// from-square and a refused move, the end of a game, a new game, a turned board, and the
// position in words when asked. The computer's analysis is not announced. Nothing here
// draws, counts a node or reads a key.
#include <cstdarg>
#include <cstdio>

#include "play/play.h"

bool endAnnounced;

namespace {

const char *const PieceNames[] = {"", "king", "queen", "rook", "bishop", "knight", "pawn"};

const char *SideName(bool white) { return white ? "White" : "Black"; }

// "e4"
struct SquareName {
  char text[3];
};
SquareName NameOf(int file, int rank) { return {{char('a' + file - 1), char('0' + rank), '\0'}}; }

// "white knight", "empty"
void DescribeContent(PieceCode piece, char *out, int size) {
  if (piece == 0 || PieceType(piece) > Pawn)
    snprintf(out, size, "empty");
  else
    snprintf(out, size, "%s %s", piece > 0 ? "white" : "black", PieceNames[PieceType(piece)]);
}

// A game-level move leaves the king squares to the main loop's scan; the check is looked
// at on the kings found on the board, and the squares the loop keeps are put back.
bool SideToMoveInCheck() {
  const Square white = whiteKing, black = blackKing;
  LocateKings();
  const bool check = InCheck(sideToMove);
  whiteKing = white;
  blackKing = black;
  return check;
}

// The move itself, without its consequences: "White knight g1 to f3", "White castles king side".
void DescribeMove(const AppliedMove &applied, int fromFile, int fromRank, int toFile, int toRank, char *out, int size) {
  const bool white = applied.moving > 0;
  const int type = PieceType(applied.moving);
  const SquareName from = NameOf(fromFile, fromRank), to = NameOf(toFile, toRank);
  char mover[16] = "";
  if (type != Pawn) snprintf(mover, sizeof mover, " %s", PieceNames[type]);
  if (applied.castling)
    snprintf(out, size, "%s castles %s side", SideName(white), toFile > fromFile ? "king" : "queen");
  else if (applied.enPassant)
    snprintf(out, size, "%s%s %s takes pawn on %s en passant", SideName(white), mover, from.text, to.text);
  else if (applied.captured != 0)
    snprintf(out, size, "%s%s %s takes %s on %s", SideName(white), mover, from.text,
             PieceNames[PieceType(applied.captured)], to.text);
  else
    snprintf(out, size, "%s%s %s to %s", SideName(white), mover, from.text, to.text);
}

void AnnounceText(const char *format, const char *a, const char *b = "") {
  char text[160];
  snprintf(text, sizeof text, format, a, b);
  Announce(text);
}

// Appends to a text of `size` characters, cutting it short rather than running over.
struct TextEnd {
  char *out;
  int size;
  int used = 0;

  void Add(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    if (used >= size - 1) return;
    va_list arguments;
    va_start(arguments, format);
    const int written = vsnprintf(out + used, size_t(size - used), format, arguments);
    va_end(arguments);
    if (written > 0) used = used + written < size - 1 ? used + written : size - 1;
  }
};

}  // namespace

void AnnounceMove(const AppliedMove &applied, int fromFile, int fromRank, int toFile, int toRank) {
  char move[96];
  DescribeMove(applied, fromFile, fromRank, toFile, toRank, move, sizeof move);
  const PieceCode now = board(toFile, toRank);
  char promotion[32] = "";
  if (PieceType(applied.moving) == Pawn && PieceType(now) != Pawn)
    snprintf(promotion, sizeof promotion, ", promotes to %s", PieceNames[PieceType(now)]);
  char text[160];
  snprintf(text, sizeof text, "%s%s%s", move, promotion, SideToMoveInCheck() ? ", check" : "");
  Announce(text);
}

void AnnounceCursor() {
  const Square square = SquareUnderCursor();
  char content[24];
  DescribeContent(board(square.file, square.rank), content, sizeof content);
  AnnounceText("%s %s", NameOf(square.file, square.rank).text, content);
}

void AnnounceFromSquare(Square from) {
  char content[24];
  DescribeContent(board(from.file, from.rank), content, sizeof content);
  AnnounceText("From %s %s", NameOf(from.file, from.rank).text, content);
}

void AnnounceRefusal(Square from, Square to) {
  AnnounceText("No move from %s to %s", NameOf(from.file, from.rank).text, NameOf(to.file, to.rank).text);
}

// As the text under the board says it.
void AnnounceEndOfGame() {
  if (endAnnounced || gameEnd == NotEnded) return;
  endAnnounced = true;
  AnnounceText("Game over: %s", GameEnds[gameEnd].text);
}

void AnnounceSuggestedMove(Square from, Square to) {
  AnnounceText("Hint: %s to %s, Enter plays it", NameOf(from.file, from.rank).text, NameOf(to.file, to.rank).text);
}

// A game that had ended goes on, and its next end is announced again.
void AnnounceTakeBack() {
  endAnnounced = false;
  AnnounceText("Moves taken back: %s to move", SideName(sideToMove != Black));
}

void AnnounceNewGame() {
  endAnnounced = false;
  AnnounceText("New game: you play White, %s", whiteAtBottom ? "White at the bottom" : "Black at the bottom");
}

void AnnounceBoardTurned() { AnnounceText("Board turned: %s at the bottom", whiteAtBottom ? "White" : "Black"); }

void AnnounceSides() { AnnounceText("You play %s", SideName(playerIsWhite)); }

// "White to move. You play White. Cursor on a1. White: king e1, queen d1, ... Black: ..."
void DescribePosition(char *out, int size) {
  const Square cursor = SquareUnderCursor();
  TextEnd text{out, size};
  out[0] = '\0';
  text.Add("%s to move. You play %s. Cursor on %s.", SideName(sideToMove != Black), SideName(playerIsWhite),
           NameOf(cursor.file, cursor.rank).text);
  for (const bool white : {true, false}) {
    text.Add(" %s:", SideName(white));
    const char *separator = " ";
    for (int type = King; type <= Pawn; type++)
      for (int file = 1; file <= 8; file++)
        for (int rank = 1; rank <= 8; rank++) {
          if (board(file, rank) != (white ? type : -type)) continue;
          text.Add("%s%s %s", separator, PieceNames[type], NameOf(file, rank).text);
          separator = ", ";
        }
    text.Add(".");
  }
}
