// The record's games annotated by the engine: every move with the evaluation of the
// position after it, a mark for what it lost against the engine's best move, and that
// better move with its line as a variation.
//
// Each position of a game is searched as the game had it (the board, the castling rights,
// the en-passant file, the recent movers and the half-moves played, which the root's
// terms read), to a fixed depth with no random bias, no time limit and no book: the same
// record and depth give the same annotation on every machine. Nothing else carries from
// one search to the next; the root resets its own tables.
//
// The values are the engine's own, White's point of view, about a hundredth of a pawn
// (its pawn is worth 100 at the root): an evaluation is written in pawns with two
// decimals. The bonus with which the root breaks ties between nearly equal moves (the
// best three of every iteration gain a little) is not part of a move's value: it is taken
// out, as the root added it to the move's start. A mate is written as the mating side's
// moves, "#3" for White, "#-3" for Black.
//
// A move is marked by what it lost against the best move of the search of the position
// before it, both valued by that one search: an inaccuracy ($6) from InaccuracyLoss on, a
// mistake ($2) from MistakeLoss, a blunder ($4) from BlunderLoss, and always a blunder when
// it misses a mate the best move gives or allows a mate the best move does not. A move the
// root's margin cut short has a bound, not a value, but it lost more than the margin
// (1600 / depth), which is a blunder up to depth 8. A book move (the game still on one of
// the book's lines) is named so and not marked, nor is a move that was the only one.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "game/record.h"
#include "pgn/pgn.h"

void (*annotationProgress)(int gameNumber, int movesDone, int moves);

namespace {

constexpr int32_t NoTimeLimit = 2000000000;  // hundredths; the depth ends every search

enum Mark : uint8_t { NoMark, Inaccuracy, Mistake, Blunder, BookMove };
const char *const MarkNags[] = {"", "$6", "$2", "$4", ""};
const char *const MarkSymbols[] = {"", "?!", "?", "??", "book"};  // for the page's review

// What the search of one position found.
struct PositionVerdict {
  bool searched;       // the side to move had a move (else the game ended there)
  int16_t best;        // the best root move's value, White's point of view
  int16_t played;      // the value of the move the game played there
  bool onlyMove;       // the side to move had one legal move
  MoveEntry bestMove;  // the best root move
  RootLine line;       // the best move and the line below it
};

int annotationDepth;       // the running annotation's depth
int annotationGame;        // the one game to annotate, 0 for all, ListGamesOnly for none
FILE *reviewOut;           // where the page's review lines go, or null
int16_t biasUsed[64][64];  // [from][to]: the root bias a root move was last valued with

int SquareIndex(int file, int rank) { return (file - 1) * 8 + (rank - 1); }

// The root's tie-break bonus of the root move about to be valued, kept by its squares, as
// the root reorders its moves between iterations.
void KeepBiasInHand(int16_t index, int16_t, const MoveEntry &move, int16_t) {
  biasUsed[SquareIndex(move.fromFile, move.fromRank)][SquareIndex(move.toFile, move.toRank)] = RootBias[index];
}

bool IsMate(int16_t value) { return abs(value) > MateThreshold; }

// The value of the root move at r with the tie-break bonus taken out; a mate is exact.
int16_t ValueWithoutBias(int r) {
  const MoveEntry &m = MoveTable[1][r];
  if (IsMate(RootScore[r])) return RootScore[r];
  return int16_t(RootScore[r] - biasUsed[SquareIndex(m.fromFile, m.fromRank)][SquareIndex(m.toFile, m.toRank)]);
}

bool BetterFor(bool white, int16_t a, int16_t b) { return white ? a > b : a < b; }

// Searches the game position; `played` (null at the game's end) is the move the game
// made there.
PositionVerdict SearchPosition(const PlayedMove *played) {
  PositionVerdict verdict = {};
  GenerateForSideToMove();
  if (MoveCount[1] < 1) return verdict;
  verdict.searched = true;
  verdict.onlyMove = MoveCount[1] == 1;
  const SearchHooks hooks = searchHooks;
  searchHooks = SearchHooks{};
  searchHooks.rootMoveInHand = KeepBiasInHand;
  MoveEntry move;
  int16_t score;
  ChooseComputerMove(sideToMove, plyCount, move, score, NoTimeLimit);
  searchHooks = hooks;
  const bool white = sideToMove != 0;
  int best = 1;
  for (int r = 2; r <= MoveCount[1]; r++)
    if (BetterFor(white, ValueWithoutBias(r), ValueWithoutBias(best))) best = r;
  verdict.best = ValueWithoutBias(best);
  verdict.bestMove = MoveTable[1][best];
  verdict.line = RootLines[best];
  verdict.played = verdict.best;
  if (played) {
    const int r = FindInMoveTable(1, played->fromFile, played->fromRank, played->toFile, played->toRank);
    if (r > 0) verdict.played = ValueWithoutBias(r);
  }
  return verdict;
}

// The mark of a move by what it lost against the best; `white` is the mover.
Mark MarkOfLoss(bool white, int16_t best, int16_t played) {
  const int bestForMover = white ? best : -best, playedForMover = white ? played : -played;
  const bool bestMates = bestForMover > MateThreshold, playedMates = playedForMover > MateThreshold;
  const bool bestMated = bestForMover < -MateThreshold, playedMated = playedForMover < -MateThreshold;
  if (bestMates && !playedMates) return Blunder;  // a mate missed
  if (playedMated && !bestMated) return Blunder;  // a mate allowed
  if (bestMates || bestMated) return NoMark;      // mates on both sides of the comparison
  const int loss = bestForMover - playedForMover;
  return loss >= BlunderLoss ? Blunder : loss >= MistakeLoss ? Mistake : loss >= InaccuracyLoss ? Inaccuracy : NoMark;
}

// The game's history so far is the start of one of the book's lines.
bool InBook() {
  const size_t length = strlen(MoveHistory);
  if (length == 0 || length % 4 != 0 || length >= size_t(HistoryLimit)) return false;
  for (int i = 1; i <= BookSize; i++)
    if (strncmp(BookLines[i], MoveHistory, length) == 0) return true;
  return false;
}

// A value as PGN's %eval gives it: pawns with two decimals, or the mating side's moves.
std::string EvalText(int16_t value, bool whiteToMove) {
  char text[24];
  if (IsMate(value)) {
    const int16_t forMover = whiteToMove ? value : int16_t(-value);
    const int moves = forMover > 0 ? MovesToMate(forMover) : MovesToBeMated(forMover);
    snprintf(text, sizeof text, "#%s%d", value > 0 ? "" : "-", moves);
  } else {
    const int size = abs(value);
    snprintf(text, sizeof text, "%s%d.%02d", value < 0 ? "-" : "", size / 100, size % 100);
  }
  return text;
}

// What the annotation says of one move.
struct MoveNote {
  Mark mark;
  std::string eval;               // of the position after the move; empty after a mate
  std::string bestSan;            // the better move and its line, for a marked move
  std::vector<std::string> line;  // SAN, the better move first
  std::string bestEval;           // the value of the better move's line
  std::string fenBefore;          // for the page: the position the move was made in
  char played[6], better[6];      // coordinate moves, for the page
};

// The evaluation of the game position after a move: its own search, or its end.
std::string EvalAfter(const PositionVerdict &next) {
  if (next.searched) return EvalText(next.best, sideToMove != 0);
  return MoveCount[1] == StalemateStatus ? "0.00" : "";  // a mated position has no value
}

// The best line as SAN from the game position, as far as it can be played; the game
// position is left as it was.
std::vector<std::string> LineAsSan(const RootLine &line) {
  static GameSnapshot saved;
  char texts[MaxPly + 1][6];
  const int playable = PlayableLine(line.move, line.length, texts);
  std::vector<std::string> san;
  SaveGame(saved);
  GenerateForSideToMove();
  for (int k = 0; k < playable; k++) {
    const MoveEntry &m = line.move[k];
    if (FindInMoveTable(1, m.fromFile, m.fromRank, m.toFile, m.toRank) == 0) break;
    san.emplace_back();
    NameAndPlay(PlayedMove{m.fromFile, m.fromRank, m.toFile, m.toRank, Queen}, san.back());
  }
  RestoreGame(saved);
  return san;
}

void ReportProgress(int gameNumber, int done, int moves) {
  if (annotationProgress) annotationProgress(gameNumber, done, moves);
}

// Searches every position of the game and notes each move.
std::vector<MoveNote> NoteMoves(const RecordedGame &game, const ReplayedGame &replayed) {
  const size_t moves = replayed.moves.size();
  std::vector<MoveNote> notes(moves);
  StartNewGame();
  if (moves == 0) return notes;
  ReportProgress(game.number, 0, int(moves));
  PositionVerdict verdict = SearchPosition(&replayed.moves[0]);
  for (size_t i = 0; i < moves; i++) {
    const PlayedMove &m = replayed.moves[i];
    MoveNote &note = notes[i];
    const bool white = sideToMove != 0;
    char fen[128];
    WriteFen(fen, sizeof fen);
    note.fenBefore = fen;
    CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, note.played);
    const MoveEntry &b = verdict.bestMove;
    CoordinateMoveOnBoard(b, note.better);
    const bool bestPlayed =
        b.fromFile == m.fromFile && b.fromRank == m.fromRank && b.toFile == m.toFile && b.toRank == m.toRank;
    note.mark = verdict.onlyMove || bestPlayed ? NoMark : MarkOfLoss(white, verdict.best, verdict.played);
    if (note.mark != NoMark) {
      note.line = LineAsSan(verdict.line);
      note.bestEval = EvalText(verdict.best, white);
    }
    std::string san;
    GenerateForSideToMove();
    NameAndPlay(m, san);
    if (InBook()) {
      note.mark = BookMove;
      note.line.clear();
    }
    ReportProgress(game.number, int(i + 1), int(moves));
    verdict = SearchPosition(i + 1 < moves ? &replayed.moves[i + 1] : nullptr);
    note.eval = EvalAfter(verdict);
  }
  return notes;
}

// "12." before White's move, "12..." before Black's: every move follows a comment.
std::string MoveNumber(size_t ply) { return std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? "." : "..."); }

std::string Comment(const std::string &eval, const char *words) {
  std::string text = "{";
  if (!eval.empty()) {
    text += "[%eval ";
    text += eval;
    text += ']';
  }
  if (*words && !eval.empty()) text += ' ';
  text += words;
  text += '}';
  return text;
}

// The better move's line as a variation, its value at its end.
void AppendVariation(std::string &text, std::string &openLine, size_t ply, const MoveNote &note) {
  std::string unit;
  for (size_t k = 0; k < note.line.size(); k++) {
    unit.clear();
    if (k == 0) unit += '(';
    if (k == 0 || (ply + k) % 2 == 0) {
      unit += MoveNumber(ply + k);
      unit += ' ';
    }
    unit += note.line[k];
    if (k + 1 == note.line.size()) {
      unit += ' ';
      unit += Comment(note.bestEval, "");
      unit += ')';
    }
    AppendWrapped(text, openLine, unit);
  }
}

void WriteReviewLines(const RecordedGame &game, const ReplayedGame &replayed, const std::vector<MoveNote> &notes) {
  if (!reviewOut) return;
  fprintf(reviewOut, "game\t%d\t%s\t%zu\n", game.number, replayed.result, notes.size());
  for (size_t i = 0; i < notes.size(); i++) {
    const MoveNote &n = notes[i];
    std::string line;
    for (const std::string &san : n.line) line += (line.empty() ? "" : " ") + san;
    fprintf(reviewOut, "move\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", replayed.san[i].c_str(), MarkSymbols[n.mark],
            n.eval.c_str(), n.fenBefore.c_str(), n.played, n.better, line.c_str(), n.bestEval.c_str());
  }
  char fen[128];
  WriteFen(fen, sizeof fen);
  fprintf(reviewOut, "end\t%s\n", fen);
}

void WriteAnnotatedGame(const RecordedGame &game, const ReplayedGame &replayed) {
  if (annotationGame == ListGamesOnly) {
    if (reviewOut) fprintf(reviewOut, "game\t%d\t%s\t%zu\n", game.number, replayed.result, replayed.moves.size());
    return;
  }
  if (annotationGame != 0 && game.number != annotationGame) return;
  const std::vector<MoveNote> notes = NoteMoves(game, replayed);
  std::string text, line;
  AppendTagRoster(text, game, replayed.result);
  text += "[Annotator \"vgachess-pgn --annotate --depth " + std::to_string(annotationDepth) + "\"]\n\n";
  for (size_t i = 0; i < notes.size(); i++) {
    const MoveNote &n = notes[i];
    std::string unit = MoveNumber(i) + " " + replayed.san[i];
    if (*MarkNags[n.mark]) unit += std::string(" ") + MarkNags[n.mark];
    AppendWrapped(text, line, unit);
    if (!n.eval.empty() || n.mark == BookMove)
      AppendWrapped(text, line, Comment(n.eval, n.mark == BookMove ? "book" : ""));
    if (!n.line.empty()) AppendVariation(text, line, i, n);
  }
  EndMovetext(text, line, game, replayed);
  WriteGameText(text);
  WriteReviewLines(game, replayed, notes);
}

}  // namespace

int AnnotateFile(const char *name, FILE *out, int depth, FILE *review, int onlyGame) {
  const int16_t savedRange = RandomRange, savedDepth = MaxIterationDepth, savedLevel = StrengthLevel;
  RandomRange = 0;
  StrengthLevel = 0;
  MaxIterationDepth = int16_t(depth);
  annotationDepth = depth;
  reviewOut = review;
  annotationGame = onlyGame;
  int code = ConvertFileWith(name, out, WriteAnnotatedGame);
  if (review && (fflush(review) != 0 || ferror(review))) code = 1;
  RandomRange = savedRange;
  MaxIterationDepth = savedDepth;
  StrengthLevel = savedLevel;
  return code;
}
