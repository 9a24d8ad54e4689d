// The generator's two answers without a table, CountMoves for perft and ProbeReplies for
// the leaf scoring, against the table GenerateMoves fills, in random games from positions
// rich in castling, en passant, promotion, pins and checks. Both count one generation
// and leave the board and every table as they were. Every form of the generator the
// processor can run (ProcessorPath) gives the same tables and answers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/chess_helpers.h"
#include "tests/fuzz_random.h"

namespace {

long Generations() { return 100L * NodeHundreds + NodeUnits; }

struct Position {
  PieceCode cells[64];
  Square whiteKingSquare, blackKingSquare;
  MoveEntry table[MaxMoves + 1];
  int16_t count;
};

Position Capture(int ply) {
  Position p;
  memcpy(p.cells, BoardCells, sizeof p.cells);
  p.whiteKingSquare = whiteKing;
  p.blackKingSquare = blackKing;
  memcpy(p.table, MoveTable[ply], sizeof p.table);
  p.count = MoveCount[ply];
  return p;
}

bool SameSquare(Square a, Square b) { return a.file == b.file && a.rank == b.rank; }

bool Same(const Position &a, const Position &b) {
  return memcmp(a.cells, b.cells, sizeof a.cells) == 0 && memcmp(a.table, b.table, sizeof a.table) == 0 &&
         a.count == b.count && SameSquare(a.whiteKingSquare, b.whiteKingSquare) &&
         SameSquare(a.blackKingSquare, b.blackKingSquare);
}

// What the leaf scoring used to read from the table of the replies.
int16_t ProbeFromTable(int ply, int file, int rank) {
  for (int i = 1; i <= MoveCount[ply]; i++)
    if (MoveTable[ply][i].toFile == file && MoveTable[ply][i].toRank == rank) return ProbeLandsOn;
  return MoveCount[ply] > 0 ? ProbeHasMove : MoveCount[ply];
}

TEST(MoveCount, CountAndProbeAgreeWithTheTableInRandomGames) {
  const char *starts[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
      "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1",  // taking en passant would open the rank to the king
      "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
      "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
  };
  HeadlessReset();
  // Every form of the generator this processor runs: each gives the fastest one's tables.
  std::vector<ProcessorPath> paths;
  for (const ProcessorPath path : {ProcessorPath::Portable, ProcessorPath::Count, ProcessorPath::Extract})
    if (ProcessorPathAvailable(path)) paths.push_back(path);
  FuzzRandom random{20261225};
  int positions = 0, probes = 0;
  for (int game = 0; game < 150; game++) {
    LoadPosition(starts[game % 5]);
    for (int move = 0; move < 150; move++) {
      SCOPED_TRACE("game " + std::to_string(game) + " move " + std::to_string(move));
      const int ply = random.Between(1, MaxPly - 1);
      EpFile[ply] = EpFile[1];
      GenerateMoves(sideToMove, ply);
      const Position generated = Capture(ply);
      for (const ProcessorPath path : paths) {
        SCOPED_TRACE("processor path " + std::to_string(int(path)));
        ASSERT_TRUE(ChooseProcessorPath(path));
        GenerateMoves(sideToMove, ply);
        ASSERT_TRUE(Same(generated, Capture(ply)));
        long before = Generations();
        ASSERT_EQ(MoveCount[ply], CountMoves(sideToMove, ply));
        ASSERT_EQ(before + 1, Generations());
        ASSERT_TRUE(Same(generated, Capture(ply)));
        for (int sq = 0; sq < 64; sq++) {
          const PieceCode c = BoardCells[sq];
          if (c == 0 || (c > 0) == (sideToMove != 0)) continue;  // targets hold the other side's pieces
          const int file = sq / 8 + 1, rank = sq % 8 + 1;
          before = Generations();
          ASSERT_EQ(ProbeFromTable(ply, file, rank), ProbeReplies(sideToMove, ply, file, rank))
              << "target " << char('a' + file - 1) << rank;
          ASSERT_EQ(before + 1, Generations());
          ASSERT_TRUE(Same(generated, Capture(ply)));
          probes++;
        }
      }
      ChooseProcessorPath(FastestProcessorPath());
      positions++;
      if (MoveCount[ply] < 1) break;
      const MoveEntry m = MoveTable[ply][random.Between(1, MoveCount[ply])];
      ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen);
      LocateKings();
      MoveHistory[0] = 0;
    }
  }
  EXPECT_GT(positions, 5000);
  EXPECT_GT(probes, 50000);
  HeadlessReset();
}

}  // namespace
