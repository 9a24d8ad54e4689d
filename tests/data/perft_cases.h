// Perft counts where a pawn reaching the last rank becomes a queen only, made by an
// independent chess library (copied from tests/data/perft-queen-only.json: keep the
// figures exactly). Zero marks a depth that was not counted.
#pragma once
#include <cstdint>

struct PerftCase {
  const char *name;
  const char *fen;
  uint64_t nodes[6];  // [depth], depth 1..5
};

constexpr PerftCase PerftCases[] = {
    {"startpos", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {0, 20, 400, 8902, 197281, 4865609}},
    {"kiwipete",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
     {0, 48, 2039, 97862, 4074224, 193301718}},
    {"pos3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {0, 14, 191, 2812, 43238, 674624}},
    {"pos4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {0, 6, 228, 8087, 320802, 11875685}},
    {"pos5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {0, 41, 1373, 54007, 1806790, 72590339}},
};
