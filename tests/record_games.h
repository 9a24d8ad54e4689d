// Included by tests/ only: reading the games back out of a record file, strictly by its
// layout (headers, move lines in their columns, CR LF, the closing lines of each run), and
// replaying them from the start position with our generator.
#pragma once
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "tests/record_files.h"

struct WrittenMove {
  char letter;  // 'K' 'Q' 'R' 'B' 'N' or ' ' for a pawn
  int fromFile, fromRank, toFile, toRank;
  char separator;    // '-' or 'x'
  std::string text;  // the move text as written
};

struct RecordGames {
  std::vector<std::vector<WrittenMove>> games;  // every game begun in the record, in order
  int trailers = 0;                             // runs closed with "End of games"
  bool endsWithTrailer = false;
  bool lineOpen = false;  // the text ends with White's move, its line not yet completed
  std::string problem;    // the first departure from the layout; empty when there is none
};

// One move text at `p`: "%3d." of `number` (or four blanks for Black), a blank, the piece
// letter, the squares and the separator; 11 characters below move 1000. Its length, or 0
// when there is none.
inline size_t ParseMoveText(const std::string &text, size_t p, bool white, int number, WrittenMove &move) {
  char prefix[16];
  if (white)
    snprintf(prefix, sizeof prefix, "%3d.", number);
  else
    snprintf(prefix, sizeof prefix, "    ");
  const size_t length = strlen(prefix) + 7;
  if (p + length > text.size()) return 0;
  if (text.compare(p, strlen(prefix), prefix) != 0 || text[p + strlen(prefix)] != ' ') return 0;
  const char *t = text.c_str() + p + strlen(prefix) + 1;
  if (!strchr("KQRBN ", t[0]) || t[0] == '\0') return 0;
  auto file = [](char c) { return c >= 'a' && c <= 'h'; };
  auto rank = [](char c) { return c >= '1' && c <= '8'; };
  if (!file(t[1]) || !rank(t[2]) || (t[3] != '-' && t[3] != 'x') || !file(t[4]) || !rank(t[5])) return 0;
  move = {t[0], t[1] - 'a' + 1, t[2] - '0', t[4] - 'a' + 1, t[5] - '0', t[3], text.substr(p, length)};
  return length;
}

// Reads the whole record. The text may stop anywhere a flushed write ends (after a line,
// after White's move, after a header), as it does while the game runs.
inline RecordGames ParseRecord(const std::string &text) {
  RecordGames record;
  size_t p = 0;
  bool inGame = false;
  auto fail = [&](const char *why) {
    char where[64];
    snprintf(where, sizeof where, " at byte %zu", p);
    record.problem = why + std::string(where) + ": \"" + text.substr(p, 40) + "\"";
    return record;
  };
  auto startsAt = [&](const std::string &part) { return text.compare(p, part.size(), part) == 0; };
  while (p < text.size()) {
    record.endsWithTrailer = false;
    if (startsAt(Header)) {
      record.games.emplace_back();
      inGame = true;
      p += Header.size();
      continue;
    }
    if (startsAt(Trailer)) {
      record.trailers++;
      record.endsWithTrailer = true;
      inGame = false;
      p += Trailer.size();
      continue;
    }
    if (!inGame) return fail("neither a header nor the closing lines");
    std::vector<WrittenMove> &game = record.games.back();
    const int number = int(game.size() / 2) + 1;
    WrittenMove white, black;
    if (game.size() % 2 != 0) return fail("a game goes on after a line left open");
    const size_t whiteLength = ParseMoveText(text, p, true, number, white);
    if (whiteLength == 0) return fail("not White's move text");
    game.push_back(white);
    p += whiteLength;
    if (p == text.size()) {
      record.lineOpen = true;
      break;
    }
    // A game left after White's move: the next header or the closing lines complete the line.
    if (startsAt(Header) || startsAt(Trailer)) continue;
    if (ParseMoveText(text, p, false, number, black) == 0) return fail("not Black's move text");
    game.push_back(black);
    p += 11;
    if (!startsAt("\r\n")) return fail("a move line without its CR LF");
    p += 2;
  }
  return record;
}

// Replays `game` from the start position, each move checked against our legal moves, its
// piece letter and its separator. A promotion's piece is not in the record: each is tried,
// and the first that lets the rest of the game replay is taken. On success `moves` holds
// the coordinate moves with the promotion letters ("e7e8n"); on failure `problem` says
// where. The game position is left at the end of the game.
struct GameReplay {
  const std::vector<WrittenMove> &game;
  std::vector<std::string> moves;
  std::string problem;
  long tries = 0;

  explicit GameReplay(const std::vector<WrittenMove> &g) : game(g) {}

  bool Run() {
    StartNewGame();
    moves.clear();
    problem.clear();
    return From(0);
  }

 private:
  bool Refuse(size_t index, const char *why) {
    if (problem.empty()) {
      char text[160];
      const WrittenMove &m = game[index];
      snprintf(text, sizeof text, "move %zu (%c%c%d%c%c%d): %s", index + 1, m.letter, 'a' + m.fromFile - 1, m.fromRank,
               m.separator, 'a' + m.toFile - 1, m.toRank, why);
      problem = text;
    }
    return false;
  }

  bool From(size_t index) {
    if (index == game.size()) return true;
    if (++tries > 100000) return Refuse(index, "too many promotion choices to try");
    const WrittenMove &m = game[index];
    const Side side = sideToMove;
    LocateKings();
    GenerateMoves(side, 1);
    bool legal = false;
    for (int i = 1; i <= MoveCount[1]; i++) {
      const MoveEntry &e = MoveTable[1][i];
      legal |= e.fromFile == m.fromFile && e.fromRank == m.fromRank && e.toFile == m.toFile && e.toRank == m.toRank;
    }
    if (!legal) return Refuse(index, "not a legal move");
    const PieceCode moving = board(m.fromFile, m.fromRank);
    static const char letters[] = " KQRBN ";
    if (letters[PieceType(moving)] != m.letter) return Refuse(index, "the piece letter is wrong");
    const bool promotes = PieceType(moving) == Pawn && (m.toRank == 8 || m.toRank == 1);
    for (int piece : {Queen, Rook, Bishop, Knight}) {
      auto kept = std::make_unique<GameSnapshot>();  // a snapshot a move: too large for the stack
      GameSnapshot &before = *kept;
      SaveGame(before);
      AppliedMove applied = ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, piece);
      if (applied.separator != m.separator) {
        RestoreGame(before);
        return Refuse(index, "the separator is wrong");
      }
      char text[6];
      CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, text);
      if (promotes) text[4] = "  qrbn"[piece], text[5] = '\0';
      moves.push_back(text);
      if (From(index + 1)) return true;
      moves.pop_back();
      RestoreGame(before);
      if (!promotes) return false;
    }
    return false;
  }
};
