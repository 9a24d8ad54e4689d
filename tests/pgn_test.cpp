// vgachess-pgn, run as built: records (written by the game's own record writer, or
// fixed texts) converted to PGN, checked byte for byte, read back by chess.js, and the
// faulty records it must refuse with one message naming file, line and game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/chess_helpers.h"
#include "tests/child_process.h"
#include "tests/record_files.h"

namespace {

void WriteFile(const std::string &path, const std::string &text) {
  FILE *file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fwrite(text.data(), 1, text.size(), file);
  fclose(file);
}

// Runs the converter in the current folder with `arguments`.
ChildRun RunPgnWith(const std::vector<std::string> &arguments) {
  ChildOptions options;
  options.arguments = arguments;
  return RunChild(VGACHESS_PGN_BINARY, options, "", 120000);
}

// Runs the converter in the current folder, with the record's name when one is given.
ChildRun RunPgn(const std::string &record) {
  return RunPgnWith(record.empty() ? std::vector<std::string>{} : std::vector<std::string>{record});
}

// The board, the side to move and the castling rights of a FEN.
std::string PositionOf(const std::string &fen) {
  std::istringstream in(fen);
  std::string board, side, castling;
  in >> board >> side >> castling;
  return board + " " + side + " " + castling;
}

std::string GamePosition() {
  char fen[128];
  WriteFen(fen, sizeof fen);
  return PositionOf(fen);
}

// Plays a move at the game level and writes it as the game does.
void PlayAndRecord(const MoveEntry &m, int promotion) {
  const AppliedMove applied = ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, promotion);
  char text[20];
  WriteAppliedMove(applied, m.fromFile, m.fromRank, m.toFile, m.toRank, text);
}

void StartRecordedGame() {
  WriteGameHeader();
  StartNewGame();
  moveNumber = 0;
  MoveHistory[0] = '\0';
}

// A game of coordinate moves ("e2e4 e7e8n ...") into the open record; returns the position
// it ends in.
std::string RecordGame(const std::string &moves) {
  StartRecordedGame();
  std::istringstream in(moves);
  std::string move;
  while (in >> move) PlayAndRecord(MoveFromText(move.c_str()), PromotionPieceOf(move.c_str()));
  return GamePosition();
}

// A random game of up to 160 plies. Promotions are to a queen, as the computer's are: a
// piece that never moves again is written as a queen, so any other choice would not
// come back as it was played.
std::string RecordRandomGame(std::mt19937 &random) {
  StartRecordedGame();
  const int plies = int(random() % 161);
  for (int ply = 0; ply < plies; ply++) {
    LocateKings();
    GenerateMoves(sideToMove, 1);
    if (MoveCount[1] <= 0) break;
    PlayAndRecord(MoveTable[1][1 + random() % unsigned(MoveCount[1])], Queen);
  }
  return GamePosition();
}

const char *const FixtureRecord = VGACHESS_SOURCE_DIR "/tests/data/three_games_record.txt";
const char *const FixturePgn = VGACHESS_SOURCE_DIR "/tests/data/three_games.pgn";

// The fixture's games as coordinate moves, worked out with chess.js from their SAN.
const char *const FixtureGames[3] = {
    "e2e4 g8f6 e4e5 d7d5 e5d6 d8d6 g1f3 c8g4 f1e2 b8c6 e1g1 e8c8 d2d3 e7e5 b1d2 h7h6 f3d4 h6h5 d4f3",
    "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8n e7e5 a8b6 c7b6 e2e4 h7h6 f1c4 g7g5 d1f3 c6d4 f3f7",
    "e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 a5c7 a6h6 h2h4 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 d3h7 b8c8 f7g6 c8e6",
};

std::string PgnGame(const std::string &result, const std::string &movetext) {
  return "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n[Black \"?\"]\n"
         "[Result \"" +
         result + "\"]\n\n" + movetext + "\n\n";
}

// One line per game of `pgn` as chess.js reads it: the final FEN, or "error: ..." for a
// game it refuses.
std::vector<std::string> ReadBackWithChessJs(const std::string &pgn) {
  struct stat info;
  if (stat(VGACHESS_NODE_DIR "/node_modules/chess.js", &info) != 0) {
    ADD_FAILURE() << "no chess.js in " VGACHESS_NODE_DIR ": run tools/install_test_deps.sh <build folder>";
    return {};
  }
  WriteFile("games.pgn", pgn);
  ChildOptions options;
  options.arguments = {"node", VGACHESS_SOURCE_DIR "/tools/differential/pgn_readback.cjs", VGACHESS_NODE_DIR,
                       "games.pgn"};
  const ChildRun run = RunChild("/usr/bin/env", options, "", 60000);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> lines;
  std::istringstream in(run.output);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Export format keeps every line below 80 columns.
void ExpectShortLines(const std::string &pgn) {
  std::istringstream in(pgn);
  std::string line;
  while (std::getline(in, line)) EXPECT_LT(line.size(), 80u) << line;
}

class Pgn : public RecordFolderTest {};

TEST_F(Pgn, ThreeGameRecordConvertsByteForByte) {
  // The fixture is what the game's own writer writes for these games.
  OpenRecord(DefaultRecordPath);
  for (const char *moves : FixtureGames) RecordGame(moves);
  WriteRecordTrailer();
  CloseRecord();
  EXPECT_EQ(ReadRecord(), ReadWholeFile(FixtureRecord));

  const ChildRun named = RunPgn(FixtureRecord);
  EXPECT_EQ(named.exitCode, 0);
  EXPECT_EQ(named.errors, "");
  EXPECT_EQ(named.output, ReadWholeFile(FixturePgn));

  // Without a name it reads weplayed.txt here, and leaves it as it was.
  const std::string record = ReadWholeFile(FixtureRecord);
  WriteFile("weplayed.txt", record);
  const ChildRun unnamed = RunPgn("");
  EXPECT_EQ(unnamed.exitCode, 0);
  EXPECT_EQ(unnamed.output, ReadWholeFile(FixturePgn));
  EXPECT_EQ(ReadWholeFile("weplayed.txt"), record);
}

// The same three games as the game's writer writes them, over three runs, with random
// games ended after either side's move or by mate or stalemate among them.
TEST_F(Pgn, ChessJsReadsBackTheFinalPositions) {
  std::vector<std::string> expected;
  std::mt19937 random(14);
  for (int runNumber = 0; runNumber < 3; runNumber++) {
    OpenRecord(DefaultRecordPath);
    for (const char *moves : FixtureGames) expected.push_back(RecordGame(moves));
    for (int g = 0; g < 100; g++) expected.push_back(RecordRandomGame(random));
    WriteRecordTrailer();
    CloseRecord();
  }
  const ChildRun converted = RunPgn("weplayed.txt");
  ASSERT_EQ(converted.exitCode, 0) << converted.errors;
  ExpectShortLines(converted.output);
  const std::vector<std::string> fens = ReadBackWithChessJs(converted.output);
  ASSERT_EQ(fens.size(), expected.size());
  for (size_t game = 0; game < fens.size(); game++)
    EXPECT_EQ(PositionOf(fens[game]), expected[game]) << "game " << game + 1 << ": " << fens[game];
}

// Games the game's own loops played and recorded: the computer plays White after F2, F1
// leaves the game after that move, Esc ends the run after the next one.
TEST_F(Pgn, TheGamesOfARunReadBackInChessJs) {
  ClearFramebuffer();
  HeadlessReset();
  HeadlessSetAutoAdvance(1);
  ASSERT_EQ(StartRunWithAnswers("5\n5\n0\n"), 0);
  const uint8_t keys[] = {0, 60, 0, 59, 0, 60, 27};
  HeadlessPushKeys(keys, int(sizeof keys));
  PlayGames();
  EndProgram();

  const ChildRun converted = RunPgn("");
  ASSERT_EQ(converted.exitCode, 0) << converted.errors;
  const std::vector<std::string> fens = ReadBackWithChessJs(converted.output);
  EXPECT_EQ(fens.size(), 2u);
  for (const std::string &fen : fens) EXPECT_EQ(fen.find("error"), std::string::npos) << fen;
}

struct MovetextCase {
  const char *moves;  // coordinate moves as played, with the promotion piece
  const char *result;
  const char *movetext;
};

TEST_F(Pgn, PromotionsResultsAndEmptyGames) {
  const MovetextCase cases[] = {
      // White's bishop is taken before it moves: a queen, giving check. Black's rook moves on.
      {"h2h4 g7g5 h4g5 h7h5 g5g6 h5h4 g6g7 h4h3 g7f8b e8f8 g1f3 h3g2 e2e3 g2h1r d2d3 h1f1 e1f1", "*",
       "1. h4 g5 2. hxg5 h5 3. g6 h4 4. g7 h3 5. gxf8=Q+ Kxf8 6. Nf3 hxg2 7. e3 gxh1=R\n8. d3 Rxf1+ 9. Kxf1 *"},
      // The knight that took the promoted bishop later leaves its square: that names nothing.
      {"a2a4 b7b5 a4b5 a7a6 b5a6 b8c6 a6a7 a8b8 a7b8b c6b8 e2e3 b8c6", "*",
       "1. a4 b5 2. axb5 a6 3. bxa6 Nc6 4. a7 Rb8 5. axb8=Q Nxb8 6. e3 Nc6 *"},
      // A promoted piece that never moves again is a queen.
      {"a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8r", "*", "1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. axb7 Nc6 5. bxa8=Q *"},
      // A queen on a8 would pin Black's queen to its king: the knight is the piece that fits.
      {"a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8n e7e5 e2e3 d8h4 b1c3", "*",
       "1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. axb7 Nc6 5. bxa8=N e5 6. e3 Qh4 7. Nc3 *"},
      {"f2f3 e7e5 g2g4 d8h4", "0-1", "1. f3 e5 2. g4 Qh4# 0-1"},
      {"", "*", "*"},
  };
  std::string expected;
  OpenRecord(DefaultRecordPath);
  for (const MovetextCase &c : cases) {
    RecordGame(c.moves);
    expected += PgnGame(c.result, c.movetext);
  }
  WriteRecordTrailer();
  CloseRecord();
  const ChildRun run = RunPgn("weplayed.txt");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output, expected);
}

TEST_F(Pgn, MoveNumbersBeyondThreeDigits) {
  OpenRecord(DefaultRecordPath);
  StartRecordedGame();
  for (int fullMove = 1; fullMove <= 1001; fullMove++) {
    const bool out = fullMove % 2 == 1;  // the knights go out on odd moves, back on even ones
    PlayAndRecord(MoveFromText(out ? "g1f3" : "f3g1"), Queen);
    if (fullMove < 1001) PlayAndRecord(MoveFromText(out ? "g8f6" : "f6g8"), Queen);
  }
  CloseRecord();  // cut off after White's move 1001, as by a killed program
  ASSERT_NE(ReadRecord().find("1000. Nf3-g1     Nf6-g8\r\n1001. Ng1-f3"), std::string::npos);

  const ChildRun run = RunPgn("weplayed.txt");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ExpectShortLines(run.output);
  std::string flat = run.output;
  for (char &c : flat)
    if (c == '\n') c = ' ';
  EXPECT_NE(flat.find(" 999. Nf3 Nf6 1000. Ng1 Ng8 1001. Nf3 * "), std::string::npos);
}

struct RawRecordCase {
  const char *what;
  std::string record;
  std::string movetext;  // of the one game in it
};

// A program killed while writing leaves the last line without its end, or a header or
// the run's closing lines unfinished; the moves written still count.
TEST_F(Pgn, CutRecordsKeepTheirMoves) {
  const std::string lfHeader =
      " \n \n[Event \"?\"]\n[Site \"?\"]\n[Date \"?\"]\n[Round \"?\"]\n[Result \"?\"]\n"
      "[White \"?\"]\n[Black \"?\"]\n \n";
  const RawRecordCase cases[] = {
      {"after White's move", Header + "  1.  e2-e4", "1. e4 *"},
      {"after Black's move", Header + "  1.  e2-e4      e7-e5", "1. e4 e5 *"},
      {"in the next header", Header + "  1.  e2-e4 \r\n \r\n", "1. e4 *"},
      {"in the closing lines", Header + "  1.  e2-e4      e7-e5\r\n \r\n \r\n", "1. e4 e5 *"},
      {"within its own header", " \r\n \r\n[Event \"?\"]\r\n[Site \"?\"]\r\n", "*"},
      {"line ends without CR", lfHeader + "  1.  e2-e4      e7-e5\n  2.  d2-d4 \n \nEnd of games\n",
       "1. e4 e5 2. d4 *"},
  };
  for (const RawRecordCase &c : cases) {
    WriteFile("weplayed.txt", c.record);
    const ChildRun run = RunPgn("");
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.errors;
    EXPECT_EQ(run.output, PgnGame("*", c.movetext)) << c.what;
  }
}

struct BadRecordCase {
  std::string record;
  int gamesWritten;  // the games that read, before the fault or after it ("1. e4 e5" each)
  const char *message;
};

TEST_F(Pgn, BadRecordsNameFileLineAndGame) {
  const std::string game = Header + "  1.  e2-e4      e7-e5\r\n";  // lines 1..11
  std::string renamedTag = Header;
  renamedTag.replace(renamedTag.find("Site"), 4, "Town");
  std::string quotedValue = Header;
  quotedValue.replace(quotedValue.find("White \"?\""), 9, "White \"a\"b\"");
  const char *const notALine = "not a header, move or end-of-run line";
  const char *const illegal = "the move is not legal in the game's position:";
  const BadRecordCase cases[] = {
      {"hello\r\n" + game, 1, "1: game 1: %s"},  // the game after it is the first
      {game + renamedTag, 1, "15: game 2: %s"},
      {game + quotedValue, 1, "19: game 2: %s"},
      {game + Header + "  1.  e2-e5      e7-e5\r\n", 1, "22: game 2: %s \"e2-e5\""},
      {game + Header + "  1.  e2-e4      e7-e4\r\n", 1, "22: game 2: %s \"e7-e4\""},
      {game + Header + "  1. Ne2-e4      e7-e5\r\n", 1, "22: game 2: %s \"Ne2-e4\""},
      {game + Header + "  1.  e2xe4      e7-e5\r\n", 1, "22: game 2: %s \"e2xe4\""},
      {game + Header + "  1.  e2-e4      e7xe5\r\n", 1, "22: game 2: %s \"e7xe5\""},
      {Header + "  2.  e2-e4      e7-e5\r\n", 0, "11: game 1: %s"},
      {Header + " 1.  e2-e4      e7-e5\r\n", 0, "11: game 1: %s"},
      {Header + "  1.  e2-e4      e7-e5 \r\n", 0, "11: game 1: %s"},
      {Header + "  1.  e2-e4\r\n  1.      e7-e5\r\n", 0, "11: game 1: %s"},
      {Header + "  1.  f2-f3      e7-e5\r\n  2.  g2-g4     Qd8-h4\r\n  3.  a2-a3      a7-a6\r\n", 0,
       "13: game 1: %s \"a2-a3\""},
      {game + "\r\n \r\n" + game, 1, "12: game 1: %s"},  // a blank line trimmed by an editor
      {game + Trailer + "hello\r\n", 1, "15: game 2: %s"},
      {game + " \r\n \r\nEnd of game\r\n", 0, "14: game 1: %s"},
      // A line longer than any record holds, though its beginning would be a tag.
      {" \r\n \r\n[Event \"" + std::string(4086, 'x') + "\"]junk\r\n" + Header.substr(Header.find("[Site")) +
           "  1.  e2-e4      e7-e5\r\n",
       0, "3: game 1: %s"},
      // How a game ended: words in braces and a result of PGN's, after its moves and
      // before the next header.
      {game + Header + "  1.  e2-e4      e7-e5\r\n{Draw by repetition} 2-0\r\n", 1, "23: game 2: %s"},
      {game + Header + "  1.  e2-e4      e7-e5\r\n{} 1-0\r\n", 1, "23: game 2: %s"},
      {game + Header + "  1.  e2-e4      e7-e5\r\nWhite mates 1-0\r\n", 1, "23: game 2: %s"},
      {game + Header + "  1.  e2-e4      e7-e5\r\n{White mates} 1-0 \r\n", 1, "23: game 2: %s"},
      {game + "{White mates} 1-0\r\n  2.  d2-d4\r\n", 0, "13: game 1: %s"},
      {game + "{White mates} 1-0\r\n{White mates} 1-0\r\n", 0, "13: game 1: %s"},
      {Header + "  1.  e2-e4\r\n{White mates} 1-0\r\n", 0, "11: game 1: %s"},  // White's line not completed
      // The first fault in the record is the one named, even though the game had ended.
      {Header + "  1.  e2-e5      e7-e5\r\nhello\r\n", 0, "11: game 1: %s \"e2-e5\""},
  };
  for (const BadRecordCase &c : cases) {
    WriteFile("weplayed.txt", c.record);
    const ChildRun run = RunPgn("");
    const std::string cause = strstr(c.message, "\"") ? illegal : notALine;
    char message[200];
    snprintf(message, sizeof message, c.message, cause.c_str());
    EXPECT_EQ(run.exitCode, 1) << message;
    EXPECT_EQ(run.errors, "vgachess-pgn: weplayed.txt:" + std::string(message) + "\n");
    std::string games;
    for (int g = 0; g < c.gamesWritten; g++) games += PgnGame("*", "1. e4 e5 *");
    EXPECT_EQ(run.output, games) << message;
    EXPECT_EQ(ReadWholeFile("weplayed.txt"), c.record) << message;
  }
}

// A game that does not read costs only itself: each is reported, the games after it are
// written, and the exit code says that some were left out.
TEST_F(Pgn, DamagedGamesAreLeftOutAndTheRestConverted) {
  const std::string good = Header + "  1.  e2-e4      e7-e5\r\n";                               // 11 lines
  const std::string badLine = Header + "  1.  e2-e4      e7-e5\r\n  3.  d2-d4\r\n";             // 12 lines
  const std::string illegal = Header + "  1.  e2-e4      e7-e5\r\n  2.  e4-e5      d7-d6\r\n";  // 12 lines
  const std::string record = good + badLine + good + illegal + good + Trailer;
  WriteFile("weplayed.txt", record);
  const ChildRun run = RunPgn("");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            "vgachess-pgn: weplayed.txt:23: game 2: not a header, move or end-of-run line\n"
            "vgachess-pgn: weplayed.txt:46: game 4: the move is not legal in the game's position: \"e4-e5\"\n");
  const std::string one = PgnGame("*", "1. e4 e5 *");
  EXPECT_EQ(run.output, one + one + one);
}

// Two games that once wrote into one record at the same time: the second header came in
// the middle of the first game, whose moves then ran on among the second game's. The
// games that read on either side are kept, the run after them too.
TEST_F(Pgn, AnInterleavedRecordKeepsWhatStillReads) {
  const std::string record = Header + "  1.  f2-f3      e7-e5\r\n" + Header +
                             "  1.  d2-d4     Ng8-f6\r\n  2.  g2-g4     Qd8-h4\r\n  2.  c2-c4      e7-e6\r\n" +
                             Trailer + Trailer + Header + "  1.  e2-e4      e7-e5\r\n" + Trailer;
  WriteFile("weplayed.txt", record);
  const ChildRun run = RunPgn("");
  EXPECT_EQ(run.exitCode, 1);
  // The first fault of the second game is the first game's mate, not legal in its position.
  EXPECT_EQ(run.errors,
            "vgachess-pgn: weplayed.txt:23: game 2: the move is not legal in the game's position: \"Qd8-h4\"\n");
  EXPECT_EQ(run.output, PgnGame("*", "1. f3 e5 *") + PgnGame("*", "1. e4 e5 *"));
}

TEST_F(Pgn, MissingOrUnreadableRecordGivesTheSystemError) {
  ASSERT_EQ(mkdir("folder.txt", 0755), 0);
  const struct {
    const char *name;
    const char *message;
  } cases[] = {
      {"weplayed.txt", "vgachess-pgn: weplayed.txt: No such file or directory\n"},
      {"folder.txt", "vgachess-pgn: folder.txt: Is a directory\n"},
  };
  for (const auto &c : cases) {
    const ChildRun run = RunPgn(c.name);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.errors, c.message);
    EXPECT_EQ(run.output, "");
  }
  struct stat info;
  EXPECT_NE(stat("weplayed.txt", &info), 0) << "a missing record must not be created";
}

// ---------------------------------------------------------------- annotation

// The movetext on one line, so that a unit broken by the line limit is found whole.
std::string Flattened(const std::string &pgn) {
  std::string flat = pgn;
  for (char &c : flat)
    if (c == '\n') c = ' ';
  return flat;
}

// The pawns of the evaluation in the comment after `unit` ("3. Nxg5"); NAN without one.
double EvalAfterUnit(const std::string &flat, const std::string &unit) {
  const size_t at = flat.find(unit + " {[%eval ");
  if (at == std::string::npos) return NAN;
  return atof(flat.c_str() + at + unit.size() + 9);
}

std::string PgnExtract() {
  struct stat info;
  for (const char *path : {"/usr/games/pgn-extract", "/usr/bin/pgn-extract"})
    if (stat(path, &info) == 0) return path;
  return "";
}

struct AnnotationCase {
  const char *why;
  const char *moves;
  std::vector<std::string> fragments;  // each in the annotated movetext
  const char *evaluated;               // a unit whose evaluation is checked, or null
  double low, high;                    // the evaluation's range, in pawns from White's side
};

// clang-format off
const AnnotationCase AnnotationCases[] = {
  {"Black allows a mate in one: a blunder, the better move's line beside it; the opening is the book's",
   "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7",
   {"1. e4 {[%eval ", " book} 1... e5 {[%eval ", "3... Nf6 $4 {[%eval #1]} (3... ", "4. Qxf7# 1-0"},
   "2... Nc6", -1.0, 1.0},
  {"White misses the mate in one: a blunder, the mate in the variation",
   "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f3",
   {"4. Qf3 $4 {[%eval ", "(4. Qxf7# {[%eval #1]})"},
   nullptr, 0, 0},
  {"Black leaves the queen to be taken: a blunder, and White a queen up afterwards",
   "e2e4 e7e5 g1f3 d8g5 f3g5",
   {"2... Qg5 $4 {[%eval ", "(2... "},
   "3. Nxg5", 5.0, 12.0},
  {"White leaves the queen to the bishop: the evaluation goes to Black's side",
   "e2e4 d7d5 d1g4 c8g4",
   {"2. Qg4 $4 {[%eval ", "(2. "},
   "2... Bxg4", -12.0, -5.0},
  {"White allows Black's mate in one: negative mates are Black's",
   "f2f3 e7e5 g2g4 d8h4",
   {"2. g4 $4 {[%eval #-1]} (2. ", "2... Qh4# 0-1"},
   "1... e5", -1.5, 1.5},
};
// clang-format on

TEST_F(Pgn, AnnotationMarksBlundersWithTheBetterMove) {
  OpenRecord(DefaultRecordPath);
  for (const AnnotationCase &c : AnnotationCases) RecordGame(c.moves);
  // The record's own end of a game, which the moves do not show, ends its annotation too.
  RecordGame("e2e4 e7e5 g1f3");
  WriteGameEnd(WhiteFlagFell, true);
  WriteRecordTrailer();
  CloseRecord();
  const ChildRun run = RunPgnWith({"--annotate", "weplayed.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectShortLines(run.output);
  std::vector<std::string> games;
  for (size_t at = 0, next; at < run.output.size(); at = next) {
    next = run.output.find("\n\n[Event", at);
    next = next == std::string::npos ? run.output.size() : next + 2;
    games.push_back(Flattened(run.output.substr(at, next - at)));
  }
  ASSERT_EQ(games.size(), std::size(AnnotationCases) + 1);
  const std::string &flagFell = games.back();
  EXPECT_NE(flagFell.find("[Result \"0-1\"]"), std::string::npos) << flagFell;
  EXPECT_NE(flagFell.find("2. Nf3 {[%eval "), std::string::npos) << flagFell;
  EXPECT_NE(flagFell.find("{" + std::string(GameEnds[WhiteFlagFell].text) + "} 0-1"), std::string::npos) << flagFell;
  for (size_t g = 0; g < std::size(AnnotationCases); g++) {
    const AnnotationCase &c = AnnotationCases[g];
    EXPECT_NE(games[g].find("[Annotator \"vgachess-pgn --annotate --depth 6\"]"), std::string::npos);
    for (const std::string &fragment : c.fragments)
      EXPECT_NE(games[g].find(fragment), std::string::npos) << c.why << ": no " << fragment << " in\n" << games[g];
    if (!c.evaluated) continue;
    const double eval = EvalAfterUnit(games[g], c.evaluated);
    EXPECT_GE(eval, c.low) << c.why << ": after " << c.evaluated << "\n" << games[g];
    EXPECT_LE(eval, c.high) << c.why << ": after " << c.evaluated << "\n" << games[g];
  }
  // The search has fixed inputs: a second run gives the same bytes.
  const ChildRun again = RunPgnWith({"--annotate", "weplayed.txt"});
  EXPECT_EQ(again.output, run.output);
  // Progress goes to standard error, the PGN alone to the output.
  EXPECT_NE(run.errors.find("vgachess-pgn: annotating game 1 (7 half-moves)\n"), std::string::npos) << run.errors;
}

// pgn-extract reads the annotated games without a complaint, and without the comments,
// the marks and the variations they are the plain conversion's games.
TEST_F(Pgn, AnnotatedGamesReadInPgnExtractWithThePlainMoves) {
  const std::string extract = PgnExtract();
  if (extract.empty()) GTEST_SKIP() << "no pgn-extract: run tools/install_test_deps.sh <build folder>";
  OpenRecord(DefaultRecordPath);
  for (const char *moves : FixtureGames) RecordGame(moves);
  RecordGame(AnnotationCases[0].moves);
  WriteRecordTrailer();
  CloseRecord();
  const ChildRun annotated = RunPgnWith({"--annotate", "--depth", "4", "weplayed.txt"});
  ASSERT_EQ(annotated.exitCode, 0) << annotated.errors;
  WriteFile("annotated.pgn", annotated.output);
  const ChildRun plain = RunPgn("weplayed.txt");
  WriteFile("plain.pgn", plain.output);
  std::string stripped[2];
  const char *files[2] = {"annotated.pgn", "plain.pgn"};
  for (int i = 0; i < 2; i++) {
    ChildOptions options;
    options.arguments = {"-C", "-N", "-V", "-w1000", "--notags", "-s", "-o", "out.pgn", files[i]};
    const ChildRun run = RunChild(extract.c_str(), options, "", 60000);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "") << files[i];
    stripped[i] = ReadWholeFile("out.pgn");
  }
  EXPECT_NE(stripped[1].find("Qxf7#"), std::string::npos) << stripped[1];
  EXPECT_EQ(stripped[0], stripped[1]);
}

TEST_F(Pgn, AnnotationRefusesABadCommandLine) {
  const std::vector<std::string> bad[] = {
      {"--annotate", "--depth", "0"}, {"--annotate", "--depth", "27"}, {"--annotate", "--depth", "4x"},
      {"--annotate", "--depth"},      {"--annotate", "a", "b"},        {"--annotate", "--fast"},
  };
  for (const std::vector<std::string> &arguments : bad) {
    const ChildRun run = RunPgnWith(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.back();
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("usage: vgachess-pgn --annotate [--depth N] [RECORD]"), std::string::npos);
  }
}

}  // namespace
