// Seeded streams of keys through the whole game loop on the headless backend: many games,
// the function keys, the cursor keys and Enter, legal moves typed as a player would,
// promotion letters, the space bar while the computer thinks and random other bytes, with
// the computer on a small budget and the fake clock running. Before every key the program
// reads, the game must be sound: one king of each colour, every code valid, the king
// squares right, the side to move and plyCount agreeing with the record, the record in its
// layout, the board as the record's moves make it, the move list the last 24 move texts.
// At the end every game of the record must replay legally, with our generator and with
// chess.js.
//
// VGACHESS_FUZZ_SEED (first seed), VGACHESS_FUZZ_RUNS (runs, one seed each) and
// VGACHESS_FUZZ_KEYS (keys per run) make longer runs; tools/keyfuzz.sh is one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/child_process.h"
#include "tests/fuzz_random.h"
#include "tests/record_files.h"
#include "tests/record_games.h"

namespace {

uint64_t EnvNumber(const char *name, uint64_t fallback) {
  const char *text = getenv(name);
  return text && *text ? strtoull(text, nullptr, 10) : fallback;
}

// The board as the record's moves make it, kept by the test alone: a plain move, the
// castling rook, the pawn taken en passant; a promotion takes the piece the game shows.
struct ShadowBoard {
  PieceCode cells[9][9];           // [file][rank]
  std::vector<std::string> moves;  // coordinate moves with promotion letters, for chess.js

  void Start() {
    static const PieceCode pieces[9] = {0, Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
    memset(cells, 0, sizeof cells);
    for (int f = 1; f <= 8; f++) {
      cells[f][1] = pieces[f];
      cells[f][2] = Pawn;
      cells[f][7] = -Pawn;
      cells[f][8] = PieceCode(-pieces[f]);
    }
    moves.clear();
  }

  // Applies a record move; a problem text when it does not fit this board. `next` is the
  // move after it when the record has one already.
  std::string Apply(const WrittenMove &m, bool whiteMoves, const WrittenMove *next) {
    const PieceCode moving = cells[m.fromFile][m.fromRank];
    static const char letters[] = " KQRBN ";
    if (moving == 0 || (moving > 0) != whiteMoves) return "no piece of the side to move on its from-square";
    if (letters[PieceType(moving)] != m.letter) return "the piece letter is not the piece that moved";
    const bool pawn = PieceType(moving) == Pawn;
    const bool enPassant = pawn && m.fromFile != m.toFile && cells[m.toFile][m.toRank] == 0;
    const bool capture = cells[m.toFile][m.toRank] != 0 || enPassant;
    if ((m.separator == 'x') != capture) return "the separator does not say whether it captured";
    if (enPassant) cells[m.toFile][m.fromRank] = 0;
    if (PieceType(moving) == King && (m.toFile == m.fromFile + 2 || m.toFile == m.fromFile - 2)) {
      const int rookFrom = m.toFile > m.fromFile ? 8 : 1, rookTo = m.toFile > m.fromFile ? 6 : 4;
      cells[rookTo][m.fromRank] = cells[rookFrom][m.fromRank];
      cells[rookFrom][m.fromRank] = 0;
    }
    cells[m.fromFile][m.fromRank] = 0;
    cells[m.toFile][m.toRank] = moving;
    char text[6];
    CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, text);
    if (pawn && (m.toRank == 8 || m.toRank == 1)) {
      PieceCode shown = board(m.toFile, m.toRank);
      // A piece taken by the very next move may have been anything; the game goes on the same.
      if (next && next->toFile == m.toFile && next->toRank == m.toRank) shown = whiteMoves ? Queen : -Queen;
      if (PieceType(shown) < Queen || PieceType(shown) > Knight || (shown > 0) != whiteMoves)
        return "a promotion left no queen, rook, bishop or knight of its side (" + std::to_string(shown) + ")";
      cells[m.toFile][m.toRank] = shown;
      text[4] = "  qrbn"[PieceType(shown)];
      text[5] = '\0';
    }
    moves.push_back(text);
    return "";
  }
};

// What one run keeps between the keys.
struct FuzzState {
  FuzzRandom dice{0};
  int keysLeft = 0;       // keys of the stream still to come before the end
  int closingKeys = 0;    // keys given since the stream ended (Esc, then a letter, in turn)
  bool checking = false;  // the checker itself is running (its generation polls the keys)
  std::string failure;    // the first broken invariant, with the key count
  int keysGiven = 0;
  // The record as checked so far: where the current game's header starts, its moves
  // applied to the shadow board, and every finished game's moves for chess.js.
  size_t gameStart = std::string::npos;
  bool haveGame = false;
  bool overAtLastCheck = false;  // gameOver at the last check: the game may not go on
  size_t movesApplied = 0;
  ShadowBoard shadow;
  std::vector<std::string> finishedGames;
  int spacesDuringSearch = 0;  // keys given at the polls, the space bar mostly
};
FuzzState fuzz;

void Fail(const std::string &why) {
  if (fuzz.failure.empty()) fuzz.failure = "before key " + std::to_string(fuzz.keysGiven) + ": " + why;
}

void Push(uint8_t key) {
  HeadlessPushKeys(&key, 1);
  fuzz.keysGiven++;
}

std::string JoinMoves(const std::vector<std::string> &moves) {
  std::string line;
  for (const std::string &m : moves) line += (line.empty() ? "" : " ") + m;
  return line;
}

// ---------------------------------------------------------------- the invariants

// The player's promotion prompt waits with the pawn already on the last rank.
bool InPromotionPrompt() {
  for (int f = 1; f <= 8; f++)
    if (board(f, 8) == Pawn || board(f, 1) == -Pawn) return true;
  return false;
}

void CheckBoard() {
  int whiteKings = 0, blackKings = 0;
  Square white = {0, 0}, black = {0, 0};
  for (int f = 1; f <= 8; f++)
    for (int r = 1; r <= 8; r++) {
      const PieceCode code = board(f, r);
      if (code < -6 || code > 6) Fail("a code outside -6..6 on the board");
      if (code == King) whiteKings++, white = {int8_t(f), int8_t(r)};
      if (code == -King) blackKings++, black = {int8_t(f), int8_t(r)};
    }
  if (whiteKings != 1 || blackKings != 1) Fail("not one king of each colour");
  if (white.file != whiteKing.file || white.rank != whiteKing.rank || black.file != blackKing.file ||
      black.rank != blackKing.rank)
    Fail("the king squares are not where the kings stand");
  if (sideToMove != (plyCount % 2 == 0 ? White : Black)) Fail("the side to move does not follow plyCount");
}

// Reads the record from the current game's header on: its layout, its moves on the shadow
// board, plyCount, the move list.
void CheckRecord() {
  const std::string record = ReadRecord();
  const size_t lastHeader = record.rfind(Header);
  if (lastHeader == std::string::npos) return Fail("no game header in the record");
  // Every game that began since the last check is read; the ones before it are done.
  size_t from = fuzz.gameStart == std::string::npos ? 0 : fuzz.gameStart;
  RecordGames games = ParseRecord(record.substr(from));
  if (!games.problem.empty()) return Fail("record: " + games.problem);
  if (games.games.empty()) return Fail("the record lost its current game");
  const bool sameGame = games.games.size() == 1 && fuzz.haveGame;
  if (sameGame && fuzz.overAtLastCheck && (!gameOver || games.games[0].size() != fuzz.movesApplied))
    return Fail("a game that was over went on");
  fuzz.overAtLastCheck = gameOver;
  for (size_t g = 0; g < games.games.size(); g++) {
    if (g > 0 || !fuzz.haveGame) {  // a game not seen before
      if (fuzz.haveGame) fuzz.finishedGames.push_back(JoinMoves(fuzz.shadow.moves));
      fuzz.haveGame = true;
      fuzz.shadow.Start();
      fuzz.movesApplied = 0;
    }
    const std::vector<WrittenMove> &moves = games.games[g];
    for (size_t i = fuzz.movesApplied; i < moves.size(); i++) {
      std::string problem = fuzz.shadow.Apply(moves[i], i % 2 == 0, i + 1 < moves.size() ? &moves[i + 1] : nullptr);
      if (!problem.empty()) return Fail("record move " + std::to_string(i + 1) + ": " + problem);
    }
    fuzz.movesApplied = moves.size();
  }
  fuzz.gameStart = lastHeader;
  const std::vector<WrittenMove> &current = games.games.back();
  if (int(current.size()) != plyCount) Fail("plyCount is not the number of moves in the record");
  if (!InPromotionPrompt()) {
    for (int f = 1; f <= 8; f++)
      for (int r = 1; r <= 8; r++)
        if (board(f, r) != fuzz.shadow.cells[f][r]) return Fail("the board is not what the record's moves make");
  }
  // The move list: the last 24 texts of the game, newest at the bottom, " " above them.
  const int shown = int(current.size()) < MoveListLines ? int(current.size()) : MoveListLines;
  for (int line = 1; line <= MoveListLines; line++) {
    const int fromEnd = MoveListLines - line;  // 0 for the newest
    std::string expected = " ";
    if (fromEnd < shown) expected = current[current.size() - 1 - fromEnd].text;
    if (MoveList[line] != expected)
      return Fail("move list line " + std::to_string(line) + " is \"" + MoveList[line] + "\", not \"" + expected +
                  "\"");
  }
}

// ---------------------------------------------------------------- the keys

// A cursor key as its extended pair or as the plain character with the same code.
void PushCursorKey(uint8_t code) {
  if (!fuzz.dice.Chance(33)) Push(KeyExtended);
  Push(code);
}

// The keys that take the cursor to the cell of (file, rank) and end with Enter (or, now
// and then, with another key outside the cursor set, which ends the choice as well).
void PushWalkTo(int &column, int &row, int file, int rank) {
  const int toColumn = whiteAtBottom ? file : 9 - file;
  const int toRow = whiteAtBottom ? rank : 9 - rank;
  while (column != toColumn) {
    PushCursorKey(column < toColumn ? KeyRight : KeyLeft);
    column += column < toColumn ? 1 : -1;
  }
  while (row != toRow) {
    PushCursorKey(row < toRow ? KeyUp : KeyDown);
    row += row < toRow ? 1 : -1;
  }
  Push(fuzz.dice.Chance(12) ? uint8_t('x') : uint8_t(KeyEnter));
}

// A legal move of the side to move typed as a player would, from where the cursor is.
// The ply-1 table is the program's own: the program's copy is put back afterwards.
void PushLegalMove() {
  static MoveEntry savedTable[MaxMoves + 1];
  memcpy(savedTable, MoveTable[1], sizeof savedTable);
  const int16_t savedCount = MoveCount[1];
  const int32_t savedUnits = NodeUnits, savedHundreds = NodeHundreds;
  NodeUnits = 0;  // no time check or poll in this one generation
  GenerateMoves(sideToMove, 1);
  const int count = MoveCount[1];
  MoveEntry move = count > 0 ? MoveTable[1][1 + fuzz.dice.Below(count)] : MoveEntry{};
  memcpy(MoveTable[1], savedTable, sizeof savedTable);
  MoveCount[1] = savedCount;
  NodeUnits = savedUnits;
  NodeHundreds = savedHundreds;
  if (count < 1) return Push(KeyEnter);
  int column = cursorColumn, row = cursorRow;
  PushWalkTo(column, row, move.fromFile, move.fromRank);
  PushWalkTo(column, row, move.toFile, move.toRank);
  if (move.kind == Promotion) {
    if (fuzz.dice.Chance(33)) Push(uint8_t(fuzz.dice.Below(256)));  // ignored by the prompt unless a piece letter
    Push("qrbnQRBN"[fuzz.dice.Below(8)]);
  }
}

void PushOneKey() {
  static const uint8_t functionKeys[] = {KeyF1, KeyF2, KeyF3, KeyF4, KeyF5};
  const int roll = fuzz.dice.Below(100);
  if (roll < 45) return PushLegalMove();
  if (roll < 60) return PushCursorKey(uint8_t("HPMK"[fuzz.dice.Below(4)]));  // up, down, right, left
  if (roll < 68) return Push(KeyEnter);
  if (roll < 80) {
    // F1 rarer than the others, so that games run long enough to promote and to end.
    const uint8_t key = fuzz.dice.Chance(16) ? functionKeys[fuzz.dice.Below(5)] : functionKeys[1 + fuzz.dice.Below(4)];
    if (fuzz.dice.Chance(50)) return Push(key);  // the plain character with the same code
    Push(KeyExtended);
    return Push(key);
  }
  if (roll < 86) return Push("qrbnQRBN"[fuzz.dice.Below(8)]);
  uint8_t key;
  do key = uint8_t(fuzz.dice.Below(256));
  while (key == KeyEsc);
  Push(key);
}

// Runs before every key the program waits for: the checks, then the next key.
void BeforeRead() {
  if (fuzz.checking) return;
  fuzz.checking = true;
  CheckBoard();
  CheckRecord();
  if (HeadlessPendingKeys() == 0) {
    if (fuzz.keysLeft > 0) {
      fuzz.keysLeft--;
      PushOneKey();
    } else {
      // The end: Esc, which a move entry or the promotion prompt may swallow first.
      Push(fuzz.closingKeys++ % 2 == 0 ? uint8_t(KeyEsc) : uint8_t('q'));
      if (fuzz.closingKeys > 1000) {
        fprintf(stderr, "the program does not end on Esc\n");
        abort();
      }
    }
  }
  fuzz.checking = false;
}

// While the computer thinks: now and then the space bar, rarely another key.
void BeforePoll() {
  if (fuzz.checking || HeadlessPendingKeys() != 0) return;
  if (fuzz.dice.Chance(5)) {
    Push(fuzz.dice.Chance(25) ? uint8_t(fuzz.dice.Below(256)) : uint8_t(KeySpace));
    fuzz.spacesDuringSearch++;
  }
}

// ---------------------------------------------------------------- the runs

struct RunSummary {
  int games = 0, moves = 0, keys = 0, keysWhileThinking = 0;
  std::vector<std::string> gameLines;  // for chess.js
};

// The start-up answers of the runs in turn: the computer on budgets of a few hundredths,
// a player who loses on time through a negative bonus, both clocks short.
const char *const Answers[] = {"5\n0.05\n0\n", "1\n0.1\n-2\n", "0.05\n0.2\n1\n"};

void PlayRun(uint64_t seed, int keys, RunSummary &summary) {
  if (RecordIsOpen()) CloseRecord();
  remove("weplayed.txt");
  ClearFramebuffer();
  HeadlessReset();
  SetCloseHandler(nullptr);
  const char *answers = Answers[seed % 3];
  FILE *in = fmemopen(const_cast<char *>(answers), strlen(answers), "r");
  FILE *out = fopen("/dev/null", "w");
  ASSERT_EQ(RunStartup(in, out), 0);
  fclose(in);
  fclose(out);
  RandomSeed(seed);  // the book's shuffles and the root's random bias, the same for a seed
  HeadlessReset();
  HeadlessSetAutoAdvance(1);
  fuzz = FuzzState();
  fuzz.dice.state = seed;
  fuzz.keysLeft = keys;
  HeadlessSetKeyHooks(BeforeRead, BeforePoll);
  PlayGames();
  HeadlessSetKeyHooks(nullptr, nullptr);
  EndProgram();
  ASSERT_EQ(fuzz.failure, "") << "seed " << seed;
  fuzz.finishedGames.push_back(JoinMoves(fuzz.shadow.moves));

  const std::string record = ReadRecord();
  RecordGames games = ParseRecord(record);
  ASSERT_EQ(games.problem, "") << "seed " << seed;
  EXPECT_EQ(games.trailers, 1);
  EXPECT_TRUE(games.endsWithTrailer);
  ASSERT_EQ(games.games.size(), fuzz.finishedGames.size()) << "seed " << seed;
  for (size_t g = 0; g < games.games.size(); g++) {
    GameReplay replay(games.games[g]);
    EXPECT_TRUE(replay.Run()) << "seed " << seed << ", game " << g + 1 << ": " << replay.problem;
    summary.moves += int(games.games[g].size());
  }
  summary.games += int(games.games.size());
  summary.keys += fuzz.keysGiven;
  summary.keysWhileThinking += fuzz.spacesDuringSearch;
  summary.gameLines.insert(summary.gameLines.end(), fuzz.finishedGames.begin(), fuzz.finishedGames.end());
}

// chess.js judges every game; its verdict line.
std::string ReplayWithChessJs(const std::vector<std::string> &games) {
  char path[] = "/tmp/vgachess-fuzz-games-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "no temporary file";
  FILE *file = fdopen(fd, "w");
  for (const std::string &game : games) fprintf(file, "%s\n", game.c_str());
  fclose(file);
  ChildOptions options;
  options.arguments = {"node", VGACHESS_SOURCE_DIR "/tools/differential/replay_games.cjs", VGACHESS_NODE_DIR};
  options.errorsToOutput = true;
  ChildRun run = RunChild("/usr/bin/env", options, ReadWholeFile(path), 120000);
  unlink(path);
  return run.output;
}

TEST(KeyFuzz, SeededKeyStreamsKeepTheGameSound) {
  ScratchFolder scratch;
  scratch.Enter();
  const uint64_t firstSeed = EnvNumber("VGACHESS_FUZZ_SEED", 20261224);
  const int runs = int(EnvNumber("VGACHESS_FUZZ_RUNS", 6));
  const int keys = int(EnvNumber("VGACHESS_FUZZ_KEYS", 3000));
  RunSummary summary;
  for (int i = 0; i < runs && !HasFatalFailure(); i++) {
    SCOPED_TRACE("seed " + std::to_string(firstSeed + i));
    PlayRun(firstSeed + i, keys, summary);
  }
  scratch.Leave();
  int promotions = 0, castlings = 0;
  for (const std::string &game : summary.gameLines)
    for (size_t at = 0; (at = game.find_first_not_of(' ', at)) != std::string::npos;) {
      const size_t end = std::min(game.find(' ', at), game.size());
      const std::string move = game.substr(at, end - at);
      promotions += move.size() == 5;
      castlings += move == "e1g1" || move == "e1c1" || move == "e8g8" || move == "e8c8";
      at = end;
    }
  printf(
      "%d runs: %d key bytes, %d games, %d moves (%d promotions, %d king moves e1/e8 two files), %d keys "
      "while the computer thought\n",
      runs, summary.keys, summary.games, summary.moves, promotions, castlings, summary.keysWhileThinking);
  EXPECT_GT(summary.moves, runs * 50) << "the streams hardly play: the fuzz tests little";
  const std::string verdict = ReplayWithChessJs(summary.gameLines);
  EXPECT_EQ(verdict.rfind("ok ", 0), 0u) << verdict << "(chess.js in " VGACHESS_NODE_DIR
                                         << ": run tools/install_test_deps.sh)";
}

}  // namespace
