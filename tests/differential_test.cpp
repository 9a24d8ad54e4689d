// The move generator against an independent chess library: chess.js plays seeded random
// games (tools/differential/positions.cjs, run by tools/install_test_deps.sh into the
// build tree) and lists the legal moves of every position it reaches; our generator must
// find the same moves, with the same kinds, and the same mates and stalemates, without
// leaving any trace on the position or on another ply's table. The move chess.js played
// next, applied at the game level, must lead to the position chess.js reached. And the
// lines of play that vgachess-uci reports from a sample of these positions must be legal
// move by move for chess.js.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "tests/chess_helpers.h"
#include "tests/child_process.h"
#include "tests/uci_info.h"

namespace {

struct ReferenceMove {
  std::string fromTo;  // "e2e4"
  char letter;         // n b k q c e p P, as positions.cjs writes them
};

struct ReferencePosition {
  std::string fen;
  int checkers;        // pieces giving check to the side to move
  std::string result;  // "mate", "stalemate" or "-"
  std::vector<ReferenceMove> moves;
  std::string played;  // "e7e8n", or "-" when the game ended here
  std::string after;   // FEN after the move played
};

struct ReferenceData {
  std::string header;  // chess.js version and seed
  std::vector<ReferencePosition> positions;
  std::string problem;  // why the data could not be read, empty when it was
};

// VGACHESS_POSITIONS names another file, e.g. one written with another seed:
//   node tools/differential/positions.cjs build/node 7 4 > /tmp/seed7.txt
const char *PositionsPath() {
  const char *other = getenv("VGACHESS_POSITIONS");
  return other && *other ? other : VGACHESS_NODE_DIR "/positions.txt";
}

std::vector<std::string> Split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

std::string ReadProblem() {
  struct stat data, script;
  if (stat(PositionsPath(), &data) != 0)
    return std::string("no reference positions at ") + PositionsPath() +
           ": run tools/install_test_deps.sh <build folder> (it installs node and chess.js)";
  if (stat(VGACHESS_SOURCE_DIR "/tools/differential/positions.cjs", &script) == 0 && script.st_mtime > data.st_mtime)
    return std::string(PositionsPath()) +
           " is older than tools/differential/positions.cjs: run tools/install_test_deps.sh again";
  return "";
}

ReferenceData LoadReference() {
  ReferenceData data;
  data.problem = ReadProblem();
  if (!data.problem.empty()) return data;
  std::ifstream in(PositionsPath());
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    lineNumber++;
    if (line.empty()) continue;
    if (line[0] == '#') {
      data.header = line;
      continue;
    }
    std::vector<std::string> fields = Split(line, '|');
    if (fields.size() != 6) {
      data.problem = "line " + std::to_string(lineNumber) + " of " + PositionsPath() + " is malformed";
      return data;
    }
    ReferencePosition position{fields[0], std::atoi(fields[1].c_str()), fields[2], {}, fields[4], fields[5]};
    for (const std::string &token : Split(fields[3], ' '))
      if (token.size() == 5) position.moves.push_back({token.substr(0, 4), token[4]});
    data.positions.push_back(position);
  }
  if (data.positions.size() < 1000)
    data.problem = std::string("only ") + std::to_string(data.positions.size()) + " positions in " + PositionsPath() +
                   ": run tools/install_test_deps.sh again";
  return data;
}

const ReferenceData &Reference() {
  static const ReferenceData data = LoadReference();
  return data;
}

int ExpectedKind(char letter) {
  if (letter == 'p' || letter == 'P') return Promotion;
  if (letter == 'c' || letter == 'e') return Capture;
  return Quiet;
}

// Everything a generation must leave as it found it.
struct PositionSnapshot {
  PieceCode cells[64];
  Square whiteKingSquare, blackKingSquare;
  CastlingFlagSet flags;
  uint8_t epFiles[MaxPly + 2];
  Side side;
  int16_t runningScore, plies;
  PieceCode recentMovers[9];
};

PositionSnapshot Snapshot() {
  PositionSnapshot s;
  memcpy(s.cells, BoardCells, sizeof s.cells);
  s.whiteKingSquare = whiteKing;
  s.blackKingSquare = blackKing;
  s.flags = CastlingFlags;
  memcpy(s.epFiles, EpFile, sizeof s.epFiles);
  s.side = sideToMove;
  s.runningScore = RunningScore;
  s.plies = plyCount;
  memcpy(s.recentMovers, RecentMovers, sizeof s.recentMovers);
  return s;
}

bool SameAs(const PositionSnapshot &s) {
  const CastlingFlagSet &f = CastlingFlags;
  return memcmp(s.cells, BoardCells, sizeof s.cells) == 0 && s.whiteKingSquare.file == whiteKing.file &&
         s.whiteKingSquare.rank == whiteKing.rank && s.blackKingSquare.file == blackKing.file &&
         s.blackKingSquare.rank == blackKing.rank && s.flags.whiteKingMoved == f.whiteKingMoved &&
         s.flags.blackKingMoved == f.blackKingMoved && s.flags.a1Touched == f.a1Touched &&
         s.flags.h1Touched == f.h1Touched && s.flags.a8Touched == f.a8Touched && s.flags.h8Touched == f.h8Touched &&
         memcmp(s.epFiles, EpFile, sizeof s.epFiles) == 0 && s.side == sideToMove && s.runningScore == RunningScore &&
         s.plies == plyCount && memcmp(s.recentMovers, RecentMovers, sizeof s.recentMovers) == 0;
}

// The ways our table of ply 1 can disagree with chess.js; empty when it agrees.
std::string CompareWithReference(const ReferencePosition &ref) {
  std::ostringstream out;
  int16_t count = MoveCount[1];
  std::set<std::string> ours, theirs;
  for (int i = 1; i <= count; i++) {
    std::string name = MoveName(MoveTable[1][i]);
    if (!ours.insert(name).second) out << " twice:" << name;
  }
  for (const ReferenceMove &m : ref.moves) theirs.insert(m.fromTo);
  for (const std::string &m : theirs)
    if (!ours.count(m)) out << " missing:" << m;
  for (const std::string &m : ours)
    if (!theirs.count(m)) out << " extra:" << m;
  for (const ReferenceMove &m : ref.moves)
    for (int i = 1; i <= count; i++)
      if (MoveName(MoveTable[1][i]) == m.fromTo && MoveTable[1][i].kind != ExpectedKind(m.letter))
        out << " kind:" << m.fromTo << "=" << int(MoveTable[1][i].kind) << "(want " << ExpectedKind(m.letter) << ")";
  int16_t wanted = ref.result == "mate" ? MateStatus : ref.result == "stalemate" ? StalemateStatus : -99;
  if (wanted != -99 && count != wanted) out << " MoveCount " << count << " (want " << wanted << ")";
  if (wanted == -99 && count < 1) out << " MoveCount " << count << " with legal moves left";
  if (InCheck(sideToMove) != (ref.checkers > 0)) out << " InCheck " << InCheck(sideToMove);
  return out.str();
}

// Generates the same position at another ply, with its en-passant file held only there:
// the table must come out entry for entry as at ply 1, and ply 1 must stay as it was.
std::string CompareAtPly(int ply) {
  MoveEntry ply1[MaxMoves + 1];
  int16_t count1 = MoveCount[1];
  memcpy(ply1, MoveTable[1], sizeof ply1);
  uint8_t epFile = EpFile[1];
  EpFile[ply] = epFile;
  EpFile[1] = NoEpFile;
  GenerateMoves(sideToMove, ply);
  EpFile[1] = epFile;
  EpFile[ply] = NoEpFile;
  std::ostringstream out;
  if (MoveCount[1] != count1 || memcmp(ply1, MoveTable[1], sizeof ply1) != 0)
    out << " ply " << ply << " generation changed the table of ply 1";
  if (MoveCount[ply] != count1)
    out << " ply " << ply << " MoveCount " << MoveCount[ply] << " (ply 1: " << count1 << ")";
  else
    for (int i = 1; i <= count1; i++)
      if (memcmp(&MoveTable[ply][i], &ply1[i], sizeof ply1[i]) != 0) {
        out << " ply " << ply << " entry " << i << " is " << MoveName(MoveTable[ply][i])
            << " (ply 1: " << MoveName(ply1[i]) << ")";
        break;
      }
  return out.str();
}

}  // namespace

TEST(DifferentialMoveGeneration, AgreesWithChessJsOnEveryPosition) {
  const ReferenceData &data = Reference();
  ASSERT_TRUE(data.problem.empty()) << data.problem;
  int differing = 0, printed = 0;
  for (size_t index = 0; index < data.positions.size(); index++) {
    const ReferencePosition &ref = data.positions[index];
    char reason[128];
    std::string faults;
    if (!LoadFen(ref.fen.c_str(), reason, sizeof reason)) {
      faults = std::string(" LoadFen refused it: ") + reason;
    } else {
      PositionSnapshot before = Snapshot();
      GenerateMoves(sideToMove, 1);
      faults = CompareWithReference(ref);
      faults += CompareAtPly(2 + int(index % (MaxPly - 1)));
      if (!SameAs(before)) faults += " the position changed during generation";
    }
    if (faults.empty()) continue;
    differing++;
    if (printed++ < 1000) ADD_FAILURE() << ref.fen << " :" << faults;
  }
  EXPECT_EQ(0, differing) << "positions that differ, of " << data.positions.size() << " (" << data.header << ")";
}

std::string WithoutHalfMoveClock(const std::vector<std::string> &fields) {
  std::string fen;
  for (size_t i = 0; i < fields.size(); i++) {
    if (i == 4) continue;
    if (!fen.empty()) fen.append(" ");
    fen.append(fields[i]);
  }
  return fen;
}

// Our FEN of the game position after a game-level move, as chess.js would write it:
// chess.js names an en-passant square only when an enemy pawn stands beside the pawn
// that stepped, while EpFile follows every double step; the half-move clock is left out,
// as the game level does not keep it.
std::string FenAfterGameMove() {
  char fen[128];
  WriteFen(fen, sizeof fen);
  std::vector<std::string> fields = Split(fen, ' ');
  if (fields.size() != 6) return fen;  // the comparison below shows it
  if (EpFile[1] >= 1 && EpFile[1] <= 8) {
    int file = EpFile[1], rank = sideToMove ? 5 : 4;
    PieceCode enemyPawn = sideToMove ? PieceCode(Pawn) : PieceCode(-Pawn);
    bool beside = (file > 1 && board(file - 1, rank) == enemyPawn) || (file < 8 && board(file + 1, rank) == enemyPawn);
    if (!beside) fields[3].assign(1, '-');
  }
  return WithoutHalfMoveClock(fields);
}

TEST(DifferentialMoveGeneration, GameLevelMovesReachChessJsPositions) {
  const ReferenceData &data = Reference();
  ASSERT_TRUE(data.problem.empty()) << data.problem;
  int differing = 0, applied = 0;
  for (const ReferencePosition &ref : data.positions) {
    if (ref.played.size() < 4) continue;
    char reason[128];
    if (!LoadFen(ref.fen.c_str(), reason, sizeof reason)) continue;  // reported by the test above
    const std::string &m = ref.played;
    PlayGameMove(m.c_str());
    applied++;
    std::string ours = FenAfterGameMove(), theirs = WithoutHalfMoveClock(Split(ref.after, ' '));
    if (ours == theirs) continue;
    if (differing++ < 1000) ADD_FAILURE() << ref.fen << " then " << m << ": " << ours << " (want " << theirs << ")";
  }
  EXPECT_EQ(0, differing) << "moves that lead elsewhere, of " << applied << " (" << data.header << ")";
  EXPECT_GT(applied, 1000);
}

// The reference games must reach every rule, or agreement proves little.
TEST(DifferentialMoveGeneration, ReferencePositionsCoverEveryRule) {
  const ReferenceData &data = Reference();
  ASSERT_TRUE(data.problem.empty()) << data.problem;
  struct Counter {
    const char *what;
    int count;
    int least;
  } counters[] = {
      {"White castles king side", 0, 5},
      {"White castles queen side", 0, 5},
      {"Black castles king side", 0, 5},
      {"Black castles queen side", 0, 5},
      {"White takes en passant", 0, 5},
      {"Black takes en passant", 0, 5},
      {"en passant square but the capture is illegal", 0, 1},
      {"White promotes", 0, 5},
      {"Black promotes", 0, 5},
      {"promotion with a capture", 0, 5},
      {"check", 0, 100},
      {"double check", 0, 10},
      {"mate", 0, 10},
      {"stalemate", 0, 10},
      {"Black to move", 0, 1000},
      {"promotion to a rook, bishop or knight played", 0, 10},
  };
  for (const ReferencePosition &ref : data.positions) {
    bool white = ref.fen.find(" w ") != std::string::npos;
    bool epMove = false;
    for (const ReferenceMove &m : ref.moves) {
      if (m.fromTo == "e1g1" && m.letter == 'k') counters[0].count++;
      if (m.fromTo == "e1c1" && m.letter == 'q') counters[1].count++;
      if (m.fromTo == "e8g8" && m.letter == 'k') counters[2].count++;
      if (m.fromTo == "e8c8" && m.letter == 'q') counters[3].count++;
      if (m.letter == 'e') {
        counters[white ? 4 : 5].count++;
        epMove = true;
      }
      if (m.letter == 'p' || m.letter == 'P') counters[white ? 7 : 8].count++;
      if (m.letter == 'P') counters[9].count++;
    }
    std::vector<std::string> fields = Split(ref.fen, ' ');
    if (fields.size() > 3 && fields[3] != "-" && !epMove) counters[6].count++;
    if (ref.checkers >= 1) counters[10].count++;
    if (ref.checkers >= 2) counters[11].count++;
    if (ref.result == "mate") counters[12].count++;
    if (ref.result == "stalemate") counters[13].count++;
    if (!white) counters[14].count++;
    if (ref.played.size() == 5 && ref.played[4] != 'q') counters[15].count++;
  }
  for (const Counter &c : counters) EXPECT_GE(c.count, c.least) << c.what << " (" << data.header << ")";
}

// The lines of play of searches from every 40th position that is not over, as chess.js
// replays them from their FEN: every reported line, the moves and their expected replies.
TEST(DifferentialSearchLines, LinesOfPlayAreLegalForChessJs) {
  const ReferenceData &data = Reference();
  ASSERT_TRUE(data.problem.empty()) << data.problem;
  ChildProcess engine;
  ASSERT_TRUE(engine.Start(VGACHESS_UCI_BINARY));
  engine.Send("setoption name OwnBook value false");
  std::string lines;
  int searches = 0, longLines = 0, castlings = 0, promotions = 0;
  for (size_t index = 39; index < data.positions.size(); index += 40) {
    const ReferencePosition &ref = data.positions[index];
    if (ref.result != "-") continue;
    engine.Send("position fen " + ref.fen);
    engine.Send("go depth 5");
    std::vector<std::string> seen;
    ASSERT_TRUE(engine.Expect("bestmove ", 30000, &seen)) << ref.fen;
    searches++;
    for (const std::string &line : seen) {
      const InfoLine info = ParseInfo(line);
      if (info.pv.empty()) continue;
      lines += ref.fen + "|";
      for (const std::string &move : info.pv) {
        lines += move + " ";
        castlings += move == "e1g1" || move == "e1c1" || move == "e8g8" || move == "e8c8";
        promotions += move.size() == 5;
      }
      lines += "\n";
      longLines += info.pv.size() >= 4;
    }
  }
  ChildOptions options;
  options.arguments = {"node", VGACHESS_SOURCE_DIR "/tools/differential/replay_games.cjs", VGACHESS_NODE_DIR};
  options.errorsToOutput = true;
  const ChildRun run = RunChild("/usr/bin/env", options, lines, 120000);
  EXPECT_EQ(0u, run.output.rfind("ok ", 0)) << run.output;
  printf("%d searches, %s lines and moves replayed; %d lines of 4 moves or more, %d castlings, %d promotions\n",
         searches, run.output.substr(3, run.output.find('\n') - 3).c_str(), longLines, castlings, promotions);
  EXPECT_GT(longLines, searches) << "the lines stop short of the depth";
  EXPECT_GT(castlings, 0);
  EXPECT_GT(promotions, 0);
}
