// Reading and writing the game position as FEN; a FEN read starts the game there.
//
// A FEN is parsed into a scratch position first and copied into the game position only
// when every field is sound, so a refused FEN never leaves half a position behind.
// Accepted: 6 fields, or 4 fields with the half-move clock 0 and the full-move number 1.
#include <cstdio>
#include <cstring>

#include "game/game.h"

namespace {

struct FenPosition {
  PieceCode cells[64];  // same layout as BoardCells
  Side side;
  CastlingFlagSet flags;
  uint8_t epFile;
  int16_t plyCount;
  int16_t halfMoveClock;
};

PieceCode &Cell(FenPosition &p, int file, int rank) { return p.cells[(file - 1) * 8 + (rank - 1)]; }

bool Refuse(char *reason, int reasonSize, const char *text) {
  if (reason && reasonSize > 0) snprintf(reason, size_t(reasonSize), "%s", text);
  return false;
}

// A field is a run of non-blank characters; `length` 0 means there is none left.
const char *NextField(const char *&cursor, int &length) {
  while (*cursor == ' ' || *cursor == '\t') cursor++;
  const char *start = cursor;
  while (*cursor && *cursor != ' ' && *cursor != '\t') cursor++;
  length = int(cursor - start);
  return start;
}

PieceCode PieceFromLetter(char letter) {
  const int type = PieceTypeOfLetter(letter);
  return PieceCode(letter >= 'a' && letter <= 'z' ? -type : type);
}

bool ParsePlacement(const char *text, int length, FenPosition &p, char *reason, int reasonSize) {
  int rank = 8, file = 1;
  for (int i = 0; i < length; i++) {
    char c = text[i];
    if (c == '/') {
      if (file != 9) return Refuse(reason, reasonSize, "a rank does not hold 8 squares");
      if (--rank < 1) return Refuse(reason, reasonSize, "more than 8 ranks");
      file = 1;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 9) return Refuse(reason, reasonSize, "a rank does not hold 8 squares");
    } else {
      PieceCode piece = PieceFromLetter(c);
      if (!piece) return Refuse(reason, reasonSize, "bad character in the piece placement");
      if (file > 8) return Refuse(reason, reasonSize, "a rank does not hold 8 squares");
      Cell(p, file++, rank) = piece;
    }
  }
  if (file != 9) return Refuse(reason, reasonSize, "a rank does not hold 8 squares");
  if (rank != 1) return Refuse(reason, reasonSize, "fewer than 8 ranks");
  return true;
}

// Counts what the move tables and the game can hold: one king a side, no pawn on the
// first or last rank, and no more pieces than pawns could have promoted to.
bool CheckMaterial(FenPosition &p, char *reason, int reasonSize) {
  static const int startCount[7] = {0, 1, 1, 2, 2, 2, 8};
  int count[2][7] = {};
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) {
      PieceCode piece = Cell(p, file, rank);
      if (!piece) continue;
      int kind = piece > 0 ? piece : -piece;
      count[piece > 0][kind]++;
      if (kind == Pawn && (rank == 1 || rank == 8))
        return Refuse(reason, reasonSize, "a pawn stands on the first or last rank");
    }
  for (int colour = 0; colour <= 1; colour++) {
    if (count[colour][King] != 1)
      return Refuse(reason, reasonSize,
                    colour ? "White does not have exactly one king" : "Black does not have exactly one king");
    int promoted = 0;
    for (int kind = Queen; kind <= Knight; kind++)
      if (count[colour][kind] > startCount[kind]) promoted += count[colour][kind] - startCount[kind];
    if (count[colour][Pawn] + promoted > 8) return Refuse(reason, reasonSize, "more pieces than one side can have");
  }
  return true;
}

bool OnBoard(int file, int rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }

// Whether a piece of the colour `bySign` (+1 White, -1 Black) attacks (file, rank).
bool Attacked(FenPosition &p, int file, int rank, int bySign) {
  static const int knightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  static const int kingSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (const auto &step : knightSteps) {
    int f = file + step[0], r = rank + step[1];
    if (OnBoard(f, r) && Cell(p, f, r) == bySign * Knight) return true;
  }
  for (const auto &step : kingSteps) {
    int f = file + step[0], r = rank + step[1];
    if (OnBoard(f, r) && Cell(p, f, r) == bySign * King) return true;
  }
  int pawnRank = rank - bySign;  // a white pawn attacks upwards, so it stands one rank below
  for (int df = -1; df <= 1; df += 2)
    if (OnBoard(file + df, pawnRank) && Cell(p, file + df, pawnRank) == bySign * Pawn) return true;
  for (int i = 0; i < 8; i++) {
    int df = kingSteps[i][0], dr = kingSteps[i][1];
    bool diagonal = df != 0 && dr != 0;
    for (int f = file + df, r = rank + dr; OnBoard(f, r); f += df, r += dr) {
      PieceCode piece = Cell(p, f, r);
      if (!piece) continue;
      if (piece == bySign * Queen || piece == bySign * (diagonal ? Bishop : Rook)) return true;
      break;
    }
  }
  return false;
}

bool SideInCheck(FenPosition &p, Side side) {
  PieceCode king = side ? PieceCode(King) : PieceCode(-King);
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++)
      if (Cell(p, file, rank) == king) return Attacked(p, file, rank, side ? -1 : 1);
  return false;
}

// A castling letter grants the right only while the king and that rook are at home;
// otherwise it is ignored, so the game can never castle with a rook that arrives later.
bool ParseCastling(const char *text, int length, FenPosition &p, char *reason, int reasonSize) {
  bool right[4] = {};  // K Q k q
  if (!(length == 1 && text[0] == '-')) {
    for (int i = 0; i < length; i++) {
      const char *found = strchr("KQkq", text[i]);
      if (!text[i] || !found) return Refuse(reason, reasonSize, "bad castling field");
      int index = int(found - "KQkq");
      if (right[index]) return Refuse(reason, reasonSize, "bad castling field");
      right[index] = true;
    }
  }
  bool whiteHome = Cell(p, 5, 1) == King, blackHome = Cell(p, 5, 8) == -King;
  right[0] = right[0] && whiteHome && Cell(p, 8, 1) == Rook;
  right[1] = right[1] && whiteHome && Cell(p, 1, 1) == Rook;
  right[2] = right[2] && blackHome && Cell(p, 8, 8) == -Rook;
  right[3] = right[3] && blackHome && Cell(p, 1, 8) == -Rook;
  p.flags.h1Touched = !right[0];
  p.flags.a1Touched = !right[1];
  p.flags.whiteKingMoved = !right[0] && !right[1];
  p.flags.h8Touched = !right[2];
  p.flags.a8Touched = !right[3];
  p.flags.blackKingMoved = !right[2] && !right[3];
  return true;
}

// The square must lie behind a pawn of the side that just moved; the file is kept only
// when that pawn really stands in front of it with its start square empty, since the
// generator trusts EpFile without looking for the pawn.
bool ParseEnPassant(const char *text, int length, FenPosition &p, char *reason, int reasonSize) {
  p.epFile = NoEpFile;
  if (length == 1 && text[0] == '-') return true;
  int expectedRank = p.side ? 6 : 3;
  if (length != 2 || text[0] < 'a' || text[0] > 'h' || text[1] - '0' != expectedRank)
    return Refuse(reason, reasonSize, "bad en-passant field");
  int file = text[0] - 'a' + 1;
  int pawnRank = p.side ? 5 : 4, startRank = p.side ? 7 : 2;
  PieceCode pawn = p.side ? PieceCode(-Pawn) : PieceCode(Pawn);
  if (Cell(p, file, pawnRank) == pawn && Cell(p, file, expectedRank) == 0 && Cell(p, file, startRank) == 0)
    p.epFile = uint8_t(file);
  return true;
}

bool ParseCounter(const char *text, int length, int lowest, int16_t &value) {
  if (length < 1 || length > 4) return false;
  int number = 0;
  for (int i = 0; i < length; i++) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
  }
  if (number < lowest) return false;
  value = int16_t(number);
  return true;
}

bool ParseFen(const char *fen, FenPosition &p, char *reason, int reasonSize) {
  const char *cursor = fen;
  const char *field[7];
  int length[7];
  int fields = 0;
  for (;;) {
    int fieldLength;
    const char *start = NextField(cursor, fieldLength);
    if (fieldLength == 0) break;
    if (fields == 6) return Refuse(reason, reasonSize, "a FEN has 6 fields (or 4 without the counters)");
    field[fields] = start;
    length[fields++] = fieldLength;
  }
  if (fields != 4 && fields != 6) return Refuse(reason, reasonSize, "a FEN has 6 fields (or 4 without the counters)");
  if (!ParsePlacement(field[0], length[0], p, reason, reasonSize)) return false;
  if (!CheckMaterial(p, reason, reasonSize)) return false;
  if (length[1] != 1 || (field[1][0] != 'w' && field[1][0] != 'b'))
    return Refuse(reason, reasonSize, "the side to move is neither w nor b");
  p.side = field[1][0] == 'w' ? White : Black;
  if (SideInCheck(p, p.side ? Black : White)) return Refuse(reason, reasonSize, "the side not to move is in check");
  if (!ParseCastling(field[2], length[2], p, reason, reasonSize)) return false;
  if (!ParseEnPassant(field[3], length[3], p, reason, reasonSize)) return false;
  int16_t fullMove = 1;
  p.halfMoveClock = 0;
  if (fields == 6) {
    if (!ParseCounter(field[4], length[4], 0, p.halfMoveClock))
      return Refuse(reason, reasonSize, "the half-move clock is not a number from 0 to 9999");
    if (!ParseCounter(field[5], length[5], 0, fullMove))
      return Refuse(reason, reasonSize, "the full-move number is not a number from 1 to 9999");
    if (fullMove == 0) fullMove = 1;  // some programs write 0; it can only mean the first move
  }
  p.plyCount = int16_t(2 * (fullMove - 1) + (p.side ? 0 : 1));
  return true;
}

}  // namespace

bool LoadFen(const char *fen, char *reason, int reasonSize) {
  if (!fen) return Refuse(reason, reasonSize, "no FEN");
  FenPosition p = {};
  if (!ParseFen(fen, p, reason, reasonSize)) return false;
  boardState.SetBoard(p.cells);
  sideToMove = p.side;
  CastlingFlags = p.flags;
  for (int ply = 0; ply <= MaxPly + 1; ply++) EpFile[ply] = NoEpFile;
  EpFile[1] = p.epFile;
  plyCount = p.plyCount;
  moveNumber = int16_t((plyCount + 1) / 2);  // White's moves before this position
  HalfMoveClock = p.halfMoveClock;
  memset(RecentMovers, 0, sizeof RecentMovers);
  LocateKings();
  BeginHistory();
  if (reason && reasonSize > 0) reason[0] = 0;
  return true;
}

char FenLetter(PieceCode piece) {
  const char letter = PieceLetters[PieceType(piece)];
  return piece < 0 ? char(letter - 'A' + 'a') : letter;
}

int CastlingRights() {
  const CastlingFlagSet &f = CastlingFlags;
  int rights = 0;
  if (!f.whiteKingMoved && board(5, 1) == King) {
    if (!f.h1Touched && board(8, 1) == Rook) rights |= 1;
    if (!f.a1Touched && board(1, 1) == Rook) rights |= 2;
  }
  if (!f.blackKingMoved && board(5, 8) == -King) {
    if (!f.h8Touched && board(8, 8) == -Rook) rights |= 4;
    if (!f.a8Touched && board(1, 8) == -Rook) rights |= 8;
  }
  return rights;
}

void WriteFen(char *out, int outSize) {
  char text[128];
  int n = 0;
  for (int rank = 8; rank >= 1; rank--) {
    int empty = 0;
    for (int file = 1; file <= 8; file++) {
      PieceCode piece = board(file, rank);
      if (!piece) {
        empty++;
        continue;
      }
      if (empty) text[n++] = char('0' + empty);
      empty = 0;
      text[n++] = FenLetter(piece);
    }
    if (empty) text[n++] = char('0' + empty);
    if (rank > 1) text[n++] = '/';
  }
  text[n++] = ' ';
  text[n++] = sideToMove ? 'w' : 'b';
  text[n++] = ' ';
  const int rights = CastlingRights();
  for (int right = 0; right < 4; right++)
    if (rights & (1 << right)) text[n++] = "KQkq"[right];
  if (rights == 0) text[n++] = '-';
  text[n++] = ' ';
  if (EpFile[1] >= 1 && EpFile[1] <= 8) {
    text[n++] = char('a' + EpFile[1] - 1);
    text[n++] = sideToMove ? '6' : '3';
  } else {
    text[n++] = '-';
  }
  int fullMove = (plyCount > 0 ? plyCount : 0) / 2 + 1;
  snprintf(text + n, sizeof text - size_t(n), " %d %d", HalfMoveClock, fullMove);
  if (outSize > 0) snprintf(out, size_t(outSize), "%s", text);
}
