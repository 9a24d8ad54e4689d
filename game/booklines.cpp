// The built-in opening book: 308 lines of coordinate moves from the start position,
// generated from tools/book/lines_*.txt by tools/book/build.mjs.
#include "game/game.h"

// clang-format off
const char *const BookLines[BookSize + 1] = {
    nullptr,
    "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6g1f3g7g6f1e2f8g7e1g1e8g8h2h3b8c6b1c3c8f5c1e3d6d5c4c5b6c4e2c4d5c4",  // 1 Alekhine, Exchange Variation
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6a5b3c2c7c5d2d4d8c7b1d2c5d4c3d4a5c6",  // 2 Ruy Lopez, Closed Chigorin
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6a5b3c2c7c5d2d4d8c7b1d2a5c6d4d5c6d8",  // 3 Ruy Lopez, Closed Chigorin d5
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6a5b3c2c7c5d2d4d8c7b1d2c8d7d2f1c5d4",  // 4 Ruy Lopez, Closed Chigorin Bd7
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6a5b3c2c7c5d2d4d8c7b1d2a5c6a2a3h7h6",  // 5 Ruy Lopez, Closed Chigorin a3
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6a5b3c2c7c5d2d4f6d7b1d2c5d4c3d4a5c6",  // 6 Ruy Lopez, Closed Keres
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6b8d2d4b8d7b1d2c8b7b3c2f8e8d2f1e7f8",  // 7 Ruy Lopez, Closed Breyer
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6b8d2d4b8d7b1d2c8b7b3c2f8e8a2a4e7f8",  // 8 Ruy Lopez, Closed Breyer a4
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c8b7d2d4f8e8b1d2e7f8a2a4h7h6b3c2e5d4",  // 9 Ruy Lopez, Closed Zaitsev
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c8b7d2d4f8e8b1d2e7f8a2a3h7h6b3c2c6b8",  // 10 Ruy Lopez, Closed Zaitsev a3
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3h7h6d2d4f8e8b1d2e7f8d2f1c8d7f1g3c6a5",  // 11 Ruy Lopez, Closed Smyslov
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3f6d7d2d4e7f6a2a4c8b7b1a3c6a5b3a2e5d4",  // 12 Ruy Lopez, Closed Karpov
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8d2d4c8g4c1e3e5d4c3d4c6a5b3c2a5c4e3c1c7c5",  // 13 Ruy Lopez, Closed Bg4
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c8e6d2d4e6b3a2b3e5d4c3d4d6d5e4e5f6e4",  // 14 Ruy Lopez, Closed Be6
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8a2a4c8b7d2d3d7d6b1d2f8e8c2c3e7f8f3g5e8e7b3a2h7h6",  // 15 Ruy Lopez, Anti-Marshall a4
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8h2h3c8b7d2d3d7d6a2a3d8d7b1d2f8e8c2c3e7f8d3d4a8d8",  // 16 Ruy Lopez, Anti-Marshall h3
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8c2c3d7d5e4d5f6d5f3e5c6e5e1e5c7c6d2d4e7d6e5e1d8h4",  // 17 Ruy Lopez, Marshall Attack
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8c2c3d7d5e4d5f6d5f3e5c6e5e1e5c7c6d2d3e7d6e5e1c8f5",  // 18 Ruy Lopez, Marshall Attack d3
    "e2e4e7e5g1f3b8c6f1b5g8f6e1g1f6e4d2d4e4d6b5c6d7c6d4e5d6f5d1d8e8d8b1c3d8e8h2h3h7h5c1f4f8e7a1d1c8e6f3g5h8h6",  // 19 Ruy Lopez, Berlin Endgame
    "e2e4e7e5g1f3b8c6f1b5g8f6e1g1f6e4d2d4e4d6b5c6d7c6d4e5d6f5d1d8e8d8b1c3c8d7b2b3h7h6c1b2d8c8h2h3b7b6a1d1f5e7",  // 20 Ruy Lopez, Berlin Endgame Bd7
    "e2e4e7e5g1f3b8c6f1b5g8f6e1g1f6e4f1e1e4d6f3e5f8e7b5f1c6e5e1e5e8g8d2d4e7f6e5e1f8e8c2c3e8e1d1e1d6e8",  // 21 Ruy Lopez, Berlin Re1
    "e2e4e7e5g1f3b8c6f1b5g8f6d2d3f8c5c2c3e8g8e1g1d7d6h2h3a7a6b5a4c5a7f1e1c6e7b1d2e7g6d2f1c7c6f1g3f8e8d3d4h7h6",  // 22 Ruy Lopez, Berlin d3
    "e2e4e7e5g1f3b8c6f1b5a7a6b5c6d7c6e1g1f7f6d2d4e5d4f3d4c6c5d4b3d8d1f1d1c8g4f2f3g4e6b1c3f8d6c1e3b7b6a2a4a6a5",  // 23 Ruy Lopez, Exchange
    "e2e4e7e5g1f3b8c6f1b5a7a6b5c6d7c6e1g1c8g4h2h3h7h5d2d3d8f6b1d2g8e7f1e1e7g6d3d4f8d6h3g4h5g4f3h2h8h2d1g4h2h4",  // 24 Ruy Lopez, Exchange Bg4
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f6e4d2d4b7b5a4b3d7d5d4e5c8e6c2c3f8c5b1d2e8g8b3c2e4f2f1f2f7f6e5f6c5f2",  // 25 Ruy Lopez, Open
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f6e4d2d4b7b5a4b3d7d5d4e5c8e6c2c3f8e7b1d2e8g8d1e2e4c5f3d4c5b3d2b3d8d7",  // 26 Ruy Lopez, Open Be7
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f6e4d2d4b7b5a4b3d7d5d4e5c8e6b1d2e4c5c2c3d5d4b3e6c5e6c3d4c6d4a2a4f8e7",  // 27 Ruy Lopez, Open Nbd2
    "e2e4e7e5g1f3b8c6f1b5f7f5b1c3f5e4c3e4d7d5f3e5d5e4e5c6d8g5d1e2g8f6f2f4g5f4c6e5c7c6d2d4f4h4g2g3h4h3b5c4c8e6",  // 28 Ruy Lopez, Schliemann
    "e2e4e7e5g1f3b8c6f1b5f7f5d2d3f5e4d3e4g8f6e1g1d7d6b1c3f8e7",  // 29 Ruy Lopez, Schliemann d3
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4d7d6c2c3c8d7d2d4g8e7a4b3h7h6b1d2e7g6d2c4",  // 30 Ruy Lopez, Steinitz Deferred
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7d2d3b7b5a4b3d7d6a2a4c8d7c2c3e8g8b1d2f8e8f1e1e7f8d2f1",  // 31 Ruy Lopez, Martinez
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7d1e2b7b5a4b3e8g8c2c3d7d5d2d3c8b7b1d2f8e8f1e1e7f8a2a4",  // 32 Ruy Lopez, Worrall
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7a4c6d7c6d2d3f6d7b1d2e8g8d2c4f7f6f3h4d7c5h4f5c8f5e4f5",  // 33 Ruy Lopez, Delayed Exchange
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1b7b5a4b3c8b7f1e1f8c5c2c3d7d6d2d4c5b6c1g5h7h6g5h4e8g8a2a4e5d4a4b5a6b5",  // 34 Ruy Lopez, Arkhangelsk
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1b7b5a4b3f8c5a2a4a8b8c2c3d7d6d2d4c5b6b1a3e8g8a4b5a6b5a3b5c8g4",  // 35 Ruy Lopez, Moller
    "e2e4e7e5g1f3b8c6f1b5f8c5e1g1c6d4f3d4c5d4c2c3d4b6d2d4c7c6b5a4d7d6b1a3",  // 36 Ruy Lopez, Classical
    "e2e4e7e5g1f3b8c6f1b5c6d4f3d4",  // 37 Ruy Lopez, Bird's Defence
    "e2e4e7e5g1f3b8c6f1b5g8e7c2c3",  // 38 Ruy Lopez, Cozio
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4b7b5a4b3c6a5",  // 39 Ruy Lopez, Norwegian
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d3f8e7b1c3d7d6a2a3e8g8e1g1c6a5c4a2c7c5f3d2c8e6",  // 40 Italian, Giuoco Pianissimo a3
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d4e5d4c3d4c5b4c1d2b4d2b1d2d7d5e4d5f6d5d1b3c6e7e1g1e8g8f1e1c7c6a2a4d8b6",  // 41 Italian, Giuoco Piano
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d4e5d4c3d4c5b4b1c3f6e4e1g1b4c3d4d5c3f6f1e1c6e7e1e4d7d6c1g5f6g5f3g5e8g8",  // 42 Italian, Moller Attack
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d3d7d6e1g1a7a6a2a4c5a7f1e1e8g8h2h3h7h6b1d2f8e8b2b4c8e6c4e6e8e6d2f1d6d5",  // 43 Italian, Giuoco Pianissimo c3
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d3e8g8e1g1d7d5e4d5f6d5f1e1c8g4h2h3g4h5b1d2d5b6c4b5c5d6a2a4a7a5d2e4f7f6",  // 44 Italian, Giuoco Pianissimo d5
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d3f8c5c2c3d7d6e1g1a7a6f1e1c5a7b1d2e8g8c4b3c6e7d2f1e7g6f1g3c7c6",  // 45 Italian, Giuoco Pianissimo Nf6 d3
    "e2e4e7e5g1f3b8c6f1c4g8f6f3g5d7d5e4d5c6a5c4b5c7c6d5c6b7c6b5e2h7h6g5f3e5e4f3e5f8c5",  // 46 Two Knights Defence, Main Line
    "e2e4e7e5g1f3b8c6f1c4g8f6f3g5d7d5e4d5c6a5c4b5c7c6d5c6b7c6d1f3a8b8b5d3h7h6g5e4f6d5e1g1f8e7",  // 47 Two Knights Defence, Bogoljubov
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d4e5d4e1g1f6e4f1e1d7d5c4d5d8d5b1c3d5a5c3e4c8e6e4g5",  // 48 Two Knights Defence, Max Lange
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d4e5d4e4e5d7d5c4b5f6e4f3d4c8d7b5c6b7c6e1g1f8c5f2f3e4g5",  // 49 Two Knights Defence, Modern
    "e2e4e7e5g1f3b8c6f1c4f8c5b2b4c5b4c2c3b4a5d2d4d7d6d1b3d8d7d4e5a5b6b1d2c6a5b3c2a5c4",  // 50 Evans Gambit, Qb3
    "e2e4e7e5g1f3b8c6f1c4f8c5b2b4c5b4c2c3b4e7d2d4c6a5c4e2e5d4d1d4g8f6e4e5a5c6d4h4f6d5h4g3g7g6",  // 51 Evans Gambit, Be7
    "e2e4e7e5g1f3b8c6f1c4f8c5b2b4c5b6a2a4a7a6b1c3g8f6c3d5f6d5e4d5c6d4a4a5b6a7d2d3",  // 52 Evans Gambit, Declined
    "e2e4e7e5g1f3b8c6f1c4f8e7d2d4d7d6d4d5c6b8c4d3g8f6c2c4e8g8b1c3",  // 53 Italian, Hungarian Defence
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4g8f6d4c6b7c6e4e5d8e7d1e2f6d5c2c4c8a6b2b3e8c8g2g3d8e8c1b2f7f6f1g2f6e5e1g1d5f6",  // 54 Scotch, Mieses
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4g8f6d4c6b7c6e4e5d8e7d1e2f6d5c2c4d5b6b1d2e7e6b2b3a7a5c1b2f8b4a2a3b4d2e2d2d7d5",  // 55 Scotch, Mieses Nb6
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4f8c5d4b3c5b6a2a4a7a6b1c3g8f6c3d5f6d5e4d5d8e7f1e2c6e5e1g1e8g8d5d6c7d6d1d5e7e6",  // 56 Scotch, Classical Nb3
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4f8c5d4c6d8f6d1d2d7c6b1c3c8e6c3a4a8d8f1d3c5d4e1g1g8e7c2c3e7g6c3d4f6d4",  // 57 Scotch, Classical Nxc6
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4g8f6b1c3f8b4d4c6b7c6f1d3d7d5e4d5c6d5e1g1e8g8c1g5c7c6d1f3b4e7a1e1a8b8",  // 58 Scotch, Four Knights
    "e2e4e7e5g1f3b8c6d2d4e5d4f1c4f8c5c2c3g8f6e4e5d7d5c4b5f6e4c3d4c5b6b1c3e8g8c1e3c8g4",  // 59 Scotch, Scotch Gambit
    "e2e4e7e5g1f3b8c6d2d4e5d4c2c3d7d5e4d5d8d5c3d4c8g4",  // 60 Scotch, Goring Gambit Declined
    "e2e4e7e5g1f3b8c6b1c3g8f6f1b5f8b4e1g1e8g8d2d3d7d6c1g5b4c3b2c3d8e7f1e1c6d8d3d4d8e6g5c1c7c5",  // 61 Four Knights, Spanish Metger
    "e2e4e7e5g1f3b8c6b1c3g8f6f1b5c6d4f3d4e5d4e4e5d4c3e5f6d8f6d2c3f6e5d1e2e5e2b5e2d7d5c1f4c7c6",  // 62 Four Knights, Rubinstein
    "e2e4e7e5g1f3b8c6b1c3g8f6d2d4e5d4f3d4f8b4d4c6b7c6f1d3d7d5e4d5c6d5e1g1e8g8c1g5c7c6d1f3h7h6g5f6d8f6f3f6",  // 63 Four Knights, Scotch
    "e2e4e7e5g1f3b8c6b1c3g8f6g2g3f8c5f1g2d7d6d2d3e8g8e1g1h7h6h2h3",  // 64 Four Knights, Glek
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4d2d4d6d5f1d3b8c6e1g1f8e7c2c4c6b4d3e2e8g8b1c3c8f5a2a3e4c3b2c3b4c6f1e1f8e8",  // 65 Petrov, Classical
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4d2d4d6d5f1d3b8c6e1g1f8e7c2c4c6b4d3e2e8g8a2a3b4c6c4d5d8d5b1c3e4c3b2c3c8f5",  // 66 Petrov, Classical a3
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4d2d4d6d5f1d3f8d6e1g1e8g8c2c4c7c6b1c3e4c3b2c3d5c4d3c4c8g4h2h3g4h5g2g4h5g6",  // 67 Petrov, Jaenisch
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4b1c3e4c3d2c3f8e7c1e3b8c6d1d2c8e6e1c1d8d7c1b1a7a6",  // 68 Petrov, Nc3
    "e2e4e7e5g1f3g8f6d2d4e5d4e4e5f6e4d1d4d7d5e5d6e4d6f1d3b8c6d4f4g7g6b1c3f8g7c1e3e8g8e1c1",  // 69 Petrov, Steinitz
    "e2e4e7e5g1f3g8f6d2d4f6e4f1d3d7d5f3e5b8d7e5d7c8d7e1g1f8d6c2c4c7c6b1c3e4c3b2c3d5c4d3c4e8g8d1h5d8c7",  // 70 Petrov, Murey
    "e2e4e7e5g1f3g8f6b1c3f8b4f3e5e8g8f1e2f8e8e5d3",  // 71 Petrov, Three Knights
    "e2e4e7e5g1f3d7d6d2d4g8f6b1c3b8d7f1c4f8e7e1g1e8g8f1e1c7c6a2a4b7b6c4a2a7a6h2h3c8b7d4e5d7e5f3h4f8e8c1g5e7f8",  // 72 Philidor, Hanham
    "e2e4e7e5g1f3d7d6d2d4e5d4f3d4g8f6b1c3f8e7f1e2e8g8e1g1f8e8f2f4e7f8e2f3",  // 73 Philidor, Exchange
    "e2e4e7e5f2f4e5f4g1f3d7d5e4d5g8f6f1b5c7c6d5c6b8c6d2d4f8d6c2c4e8g8e1g1c8g4b1c3",  // 74 King's Gambit, Modern Defence
    "e2e4e7e5f2f4e5f4g1f3g7g5h2h4g5g4f3e5g8f6d2d4d7d6e5d3f6e4c1f4f8g7",  // 75 King's Gambit, Kieseritzky
    "e2e4e7e5f2f4e5f4f1c4g8f6b1c3c7c6c4b3d7d5e4d5c6d5d2d4f8d6g1e2e8g8e1g1g7g5c3d5f6d5b3d5b8c6",  // 76 King's Gambit, Bishop's Gambit
    "e2e4e7e5f2f4f8c5g1f3d7d6b1c3g8f6f1c4b8c6d2d3c8g4h2h3g4f3d1f3c6d4f3g3e8g8f4e5d6e5c4b3a7a5c1g5",  // 77 King's Gambit, Declined Classical
    "e2e4e7e5f2f4d7d5e4d5e5e4d2d3g8f6d3e4",  // 78 King's Gambit, Falkbeer
    "e2e4e7e5b1c3g8f6g2g3d7d5e4d5f6d5f1g2d5c3b2c3f8d6g1e2e8g8e1g1b8c6d2d3c8e6a1b1",  // 79 Vienna, Mieses
    "e2e4e7e5b1c3g8f6f1c4b8c6d2d3c6a5g1e2a5c4d3c4f8c5e1g1d7d6h2h3e8g8",  // 80 Vienna, Bc4
    "e2e4e7e5f1c4g8f6d2d3c7c6g1f3d7d5",  // 81 Bishop's Opening
    "e2e4e7e5g1f3b8c6c2c3g8f6d2d4f6e4d4d5",  // 82 Ponziani
    "e2e4e7e5d2d4e5d4c2c3d7d5e4d5d8d5c3d4b8c6g1f3c8g4f1e2",  // 83 Danish Gambit, Declined
    "e2e4e7e5d2d4e5d4d1d4b8c6d4e3g8f6b1c3f8b4c1d2e8g8e1c1f8e8",  // 84 Centre Game
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1e3e7e5d4b3c8e6f2f3f8e7d1d2e8g8e1c1b8d7g2g4b7b5g4g5b5b4c3e2f6e8",  // 85 Sicilian, Najdorf English Attack
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1g5e7e6f2f4f8e7d1f3d8c7e1c1b8d7g2g4b7b5g5f6d7f6g4g5f6d7f4f5d7c5",  // 86 Sicilian, Najdorf Bg5
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1g5e7e6f2f4d8b6d1d2b6b2a1b1b2a3f4f5b8c6f5e6f7e6d4c6b7c6e4e5d6e5",  // 87 Sicilian, Najdorf Poisoned Pawn
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6f1e2e7e5d4b3f8e7e1g1e8g8c1e3c8e6d1d2b8d7a2a4a8c8a4a5d8c7f1d1f8e8",  // 88 Sicilian, Najdorf Be2
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6f1c4e7e6c4b3b7b5e1g1f8e7d1f3d8c7f3g3e8g8c1h6f6e8",  // 89 Sicilian, Najdorf Sozin
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6g2g3e7e5d4e2f8e7f1g2e8g8e1g1b7b5h2h3b8d7a2a4b5b4c3d5f6d5d1d5a8b8",  // 90 Sicilian, Najdorf g3
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3g7g6c1e3f8g7f2f3e8g8d1d2b8c6f1c4c8d7e1c1a8c8c4b3c6e5c1b1e5c4b3c4c8c4",  // 91 Sicilian, Dragon Yugoslav
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3g7g6c1e3f8g7f2f3e8g8d1d2b8c6f1c4c8d7e1c1a8c8c4b3c6e5h2h4h7h5e3g5c8c5",  // 92 Sicilian, Dragon Soltis
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3g7g6c1e3f8g7f2f3e8g8d1d2b8c6e1c1c6d4e3d4c8e6c1b1d8c7h2h4f8c8g2g4",  // 93 Sicilian, Dragon Yugoslav Nxd4
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g7g6c2c4g8f6b1c3d7d6f1e2c6d4d1d4f8g7c1e3e8g8d4d2c8e6a1c1d8a5f2f3f8c8b2b3a7a6",  // 94 Sicilian, Accelerated Dragon Maroczy
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g7g6b1c3f8g7c1e3g8f6f1c4e8g8c4b3d7d6f2f3c8d7d1d2c6d4e3d4b7b5h2h4a7a5a2a3b5b4",  // 95 Sicilian, Accelerated Dragon
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3e7e6g2g4h7h6h2h4b8c6h1g1h6h5g4h5f6h5c1g5h5f6d1d2c6d4d2d4c8d7e1c1d8a5",  // 96 Sicilian, Scheveningen Keres
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3e7e6f1e2a7a6e1g1f8e7f2f4e8g8g1h1d8c7a2a4b8c6c1e3f8e8e2f3a8b8d1d2c8d7",  // 97 Sicilian, Scheveningen Classical
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3e7e6c1e3a7a6f2f3b7b5g2g4h7h6d1d2b8d7e1c1c8b7h2h4b5b4c3a4d8a5b2b3d7c5",  // 98 Sicilian, Scheveningen English Attack
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g8f6b1c3e7e5d4b5d7d6c1g5a7a6b5a3b7b5g5f6g7f6c3d5f6f5f1d3c8e6e1g1e6d5e4d5c6e7",  // 99 Sicilian, Sveshnikov
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g8f6b1c3e7e5d4b5d7d6c1g5a7a6b5a3b7b5g5f6g7f6c3d5f6f5c2c3f8g7e4f5c8f5a3c2e8g8",  // 100 Sicilian, Sveshnikov c3
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g8f6b1c3e7e5d4b5d7d6c1g5a7a6b5a3b7b5c3d5f8e7g5f6e7f6c2c3e8g8a3c2f6g5a2a4b5a4",  // 101 Sicilian, Sveshnikov Nd5
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4b8c6b1c3d8c7c1e3a7a6d1d2g8f6e1c1f8b4f2f3c6e5d4b3b7b5d2e1b4e7f3f4e5c4e4e5f6g4",  // 102 Sicilian, Taimanov English Attack
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4b8c6b1c3d8c7f1e2a7a6e1g1g8f6c1e3f8b4c3a4b4e7d4c6b7c6a4b6a8b8b6c8c7c8",  // 103 Sicilian, Taimanov Be2
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4b8c6d4b5d7d6c2c4g8f6b1c3a7a6b5a3f8e7f1e2e8g8e1g1b7b6c1e3c8b7",  // 104 Sicilian, Taimanov Nb5
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4a7a6f1d3g8f6e1g1d8c7d1e2d7d6c2c4g7g6b1c3f8g7f1d1e8g8d4f3b8c6h2h3f6d7c1e3g7c3",  // 105 Sicilian, Kan
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4a7a6b1c3b7b5f1d3d8b6d4b3b6c7d1e2d7d6a2a4b5b4c3d1g8f6f2f4c8b7e1g1g7g6a4a5",  // 106 Sicilian, Kan Nc3
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3b8c6c1g5e7e6d1d2a7a6e1c1c8d7f2f3f8e7h2h4b7b5c1b1c6d4d2d4d8a5g5f6g7f6",  // 107 Sicilian, Richter-Rauzer
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3b8c6c1g5e7e6d1d2f8e7e1c1e8g8d4b3d8b6f2f3a7a6g2g4f8d8g5e3b6c7h2h4b7b5",  // 108 Sicilian, Richter-Rauzer Be7
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3b8c6f1c4e7e6c1e3f8e7d1e2a7a6e1c1d8c7c4b3c6a5g2g4b7b5g4g5a5b3a2b3f6d7",  // 109 Sicilian, Velimirovic
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3b8c6f1e2e7e5d4b3f8e7e1g1e8g8c1e3c8e6e2f3a7a5c3d5e6d5e4d5c6b4c2c4",  // 110 Sicilian, Boleslavsky
    "e2e4c7c5g1f3b8c6f1b5g7g6b5c6d7c6d2d3f8g7h2h3g8f6b1c3e8g8c1e3b7b6d1d2e7e5e3h6d8d6",  // 111 Sicilian, Rossolimo Bxc6
    "e2e4c7c5g1f3b8c6f1b5e7e6e1g1g8e7f1e1a7a6b5f1d7d5e4d5e7d5",  // 112 Sicilian, Rossolimo e6
    "e2e4c7c5g1f3d7d6f1b5c8d7b5d7d8d7c2c4b8c6b1c3g7g6d2d4c5d4f3d4f8g7c1e3g8f6f2f3e8g8e1g1a7a6",  // 113 Sicilian, Moscow
    "e2e4c7c5g1f3d7d6f1b5b8d7d2d4g8f6b1c3c5d4d1d4e7e5",  // 114 Sicilian, Moscow Nd7
    "e2e4c7c5c2c3g8f6e4e5f6d5d2d4c5d4g1f3b8c6f1c4d5b6c4b3d7d5e5d6d8d6e1g1c8e6b3e6d6e6c3d4",  // 115 Sicilian, Alapin Nf6
    "e2e4c7c5c2c3d7d5e4d5d8d5d2d4g8f6g1f3c8g4f1e2e7e6e1g1b8c6c1e3c5d4c3d4f8e7b1c3d5d6",  // 116 Sicilian, Alapin d5
    "e2e4c7c5b1c3b8c6g2g3g7g6f1g2f8g7d2d3d7d6c1e3e7e6d1d2a8b8g1e2c6d4e1g1g8e7",  // 117 Sicilian, Closed
    "e2e4c7c5b1c3b8c6f2f4g7g6g1f3f8g7f1c4e7e6f4f5g8e7f5e6d7e6d2d3b7b6e1g1c8b7d1e1c6a5c4b3a5b3a2b3e8g8",  // 118 Sicilian, Grand Prix
    "e2e4c7c5d2d4c5d4c2c3d4c3b1c3b8c6g1f3d7d6f1c4e7e6e1g1g8f6d1e2f8e7f1d1e6e5c1e3e8g8b2b4c8e6a1c1e6c4e2c4a8c8",  // 119 Sicilian, Smith-Morra
    "e2e4c7c5g1f3d7d6d2d4c5d4d1d4b8c6f1b5c8d7b5c6d7c6b1c3g8f6c1g5e7e6e1c1f8e7h1e1e8g8e4e5d6e5f3e5d8d4d1d4",  // 120 Sicilian, Chekhover
    "d2d4d7d5e2e4d5e4b1c3e7e5c1e3e5d4d1d4d8d4e3d4b8c6f1b5c8d7e1c1e8c8",  // 121 Blackmar-Diemer, declined into the endgame
    "e2e4c7c5g1f3g8f6e4e5f6d5b1c3e7e6c3d5e6d5d2d4",  // 122 Sicilian, Nimzowitsch
    "e2e4c7c5g1f3g7g6d2d4f8g7d4c5d8a5c2c3a5c5",  // 123 Sicilian, Hyperaccelerated Dragon
    "e2e4c7c5g1f3a7a6c2c3d7d5e4d5d8d5d2d4g8f6",  // 124 Sicilian, O'Kelly
    "e2e4e7e6d2d4d7d5b1c3f8b4e4e5c7c5a2a3b4c3b2c3g8e7d1g4d8c7g4g7h8g8g7h7c5d4g1e2b8c6f2f4c8d7h7d3d4c3e2c3a7a6",  // 125 French, Winawer Poisoned Pawn
    "e2e4e7e6d2d4d7d5b1c3f8b4e4e5c7c5a2a3b4c3b2c3g8e7a3a4b8c6g1f3d8a5c1d2c8d7f1e2f7f6",  // 126 French, Winawer a4
    "e2e4e7e6d2d4d7d5b1c3g8f6e4e5f6d7f2f4c7c5g1f3b8c6c1e3c5d4f3d4f8c5d1d2e8g8e1c1a7a6h2h4c6d4e3d4b7b5h1h3b5b4",  // 127 French, Classical Steinitz
    "e2e4e7e6d2d4d7d5b1c3g8f6c1g5f8e7e4e5f6d7g5e7d8e7f2f4a7a6g1f3c7c5d1d2b8c6e1c1",  // 128 French, Classical Bg5
    "e2e4e7e6d2d4d7d5b1c3g8f6c1g5f8b4e4e5h7h6g5d2b4c3b2c3f6e4d1g4g7g6f1d3e4d2e1d2c7c5g1f3b8c6d4c5d8e7g4f4e7c5",  // 129 French, MacCutcheon
    "e2e4e7e6d2d4d7d5b1c3d5e4c3e4b8d7g1f3g8f6e4f6d7f6c2c3c7c5f3e5a7a6c1e3d8c7",  // 130 French, Rubinstein
    "e2e4e7e6d2d4d7d5b1d2c7c5e4d5e6d5g1f3b8c6f1b5f8d6d4c5d6c5e1g1g8e7d2b3c5d6b3d4e8g8c2c3c8g4d1c2h7h6c1e3a8c8",  // 131 French, Tarrasch Open
    "e2e4e7e6d2d4d7d5b1d2g8f6e4e5f6d7f1d3c7c5c2c3b8c6g1e2c5d4c3d4f7f6e5f6d7f6d2f3f8d6e1g1d8c7e2c3e8g8c1d2a7a6",  // 132 French, Tarrasch Closed
    "e2e4e7e6d2d4d7d5b1d2f8e7g1f3g8f6f1d3c7c5",  // 133 French, Tarrasch Be7
    "e2e4e7e6d2d4d7d5e4e5c7c5c2c3b8c6g1f3d8b6a2a3c5c4b1d2c6a5f1e2c8d7e1g1g8e7f1e1",  // 134 French, Advance
    "e2e4e7e6d2d4d7d5e4d5e6d5g1f3g8f6f1d3f8d6e1g1e8g8c1g5c8g4b1d2b8d7c2c3c7c6d1c2d8c7f1e1",  // 135 French, Exchange
    "e2e4e7e6d2d3d7d5b1d2g8f6g1f3c7c5g2g3b8c6f1g2f8e7e1g1e8g8f1e1b7b5e4e5f6d7d2f1",  // 136 French, King's Indian Attack
    "e2e4e7e6g1f3d7d5b1c3g8f6e4e5f6d7",  // 137 French, Two Knights
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4c8f5e4g3f5g6h2h4h7h6g1f3b8d7h4h5g6h7f1d3h7d3d1d3e7e6c1d2g8f6e1c1f8e7c1b1e8g8",  // 138 Caro-Kann, Classical
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4c8f5e4g3f5g6h2h4h7h6g1f3b8d7h4h5g6h7f1d3h7d3d1d3e7e6c1f4d8a5f4d2a5c7e1c1g8f6",  // 139 Caro-Kann, Classical Bf4
    "e2e4c7c6d2d4d7d5e4e5c8f5g1f3e7e6f1e2c6c5c1e3b8d7e1g1g8e7c2c4d5c4b1a3e7d5a3c4f8e7c4d6e7d6e5d6c5d4e3d4e8g8",  // 140 Caro-Kann, Advance Short
    "e2e4c7c6d2d4d7d5e4e5c8f5b1c3e7e6g2g4f5g6g1e2c6c5c1e3b8c6",  // 141 Caro-Kann, Advance Nc3
    "e2e4c7c6d2d4d7d5e4d5c6d5c2c4g8f6b1c3e7e6g1f3f8e7c4d5f6d5f1d3e8g8e1g1b8c6f1e1e7f6a2a3c8d7h2h3c6e7c3e4d7c6",  // 142 Caro-Kann, Panov
    "e2e4c7c6b1c3d7d5g1f3c8g4h2h3g4f3d1f3e7e6d2d3g8f6a2a3f8e7g2g4f6d7",  // 143 Caro-Kann, Two Knights
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4g8f6e4f6e7f6c2c3f8d6f1d3e8g8d1c2f8e8g1e2g7g6",  // 144 Caro-Kann, Bronstein-Larsen
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4b8d7e4g5g8f6f1d3e7e6g1f3f8d6d1e2h7h6g5e4f6e4e2e4d8c7e1g1b7b6e4g4e8f8f1e1c6c5",  // 145 Caro-Kann, Karpov Ng5
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4b8d7g1f3g8f6e4f6d7f6c2c3c8g4h2h3g4f3d1f3e7e6",  // 146 Caro-Kann, Karpov Nf3
    "e2e4c7c6d2d4d7d5f2f3e7e6b1c3g8f6",  // 147 Caro-Kann, Fantasy
    "e2e4d7d6d2d4g8f6b1c3g7g6f2f4f8g7g1f3e8g8f1d3b8a6e1g1c7c5d4d5a8b8",  // 148 Pirc, Austrian Attack
    "e2e4d7d6d2d4g8f6b1c3g7g6c1e3c7c6d1d2b7b5f1d3b8d7g1f3e7e5a2a3c8b7",  // 149 Pirc, 150 Attack
    "e2e4d7d6d2d4g8f6b1c3g7g6g1f3f8g7f1e2e8g8e1g1c8g4c1e3b8c6d1d2e7e5d4d5c6e7a1d1g4d7h2h3g8h8f3h2b7b5a2a3",  // 150 Pirc, Classical
    "e2e4d7d6d2d4g8f6b1c3g7g6c1g5f8g7d1d2c7c6",  // 151 Pirc, Bg5
    "e2e4g7g6d2d4f8g7b1c3d7d6c1e3a7a6d1d2b8d7f2f3b7b5g1h3c8b7h3f2c7c5",  // 152 Modern Defence, Be3
    "e2e4g7g6d2d4f8g7b1c3c7c6f2f4d7d5e4e5h7h5g1f3c8g4f1e2e7e6c1e3",  // 153 Modern Defence, Gurgenidze
    "e2e4g8f6e4e5f6d5d2d4d7d6g1f3c8g4f1e2e7e6e1g1f8e7c2c4d5b6h2h3g4h5b1c3e8g8c1e3d6d5c4c5h5f3g2f3b6c8",  // 154 Alekhine, Modern Bg4
    "e2e4g8f6e4e5f6d5d2d4d7d6g1f3g7g6f1c4d5b6c4b3f8g7d1e2b8c6e1g1e8g8h2h3a7a5a2a4d6e5d4e5c6d4f3d4d8d4f1e1c8d7",  // 155 Alekhine, Modern g6
    "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6f2f4d6e5f4e5b8c6c1e3c8f5b1c3e7e6g1f3f8e7d4d5e6d5c4d5c6b4f3d4f5d7",  // 156 Alekhine, Four Pawns
    "e2e4g8f6b1c3d7d5e4d5f6d5f1c4d5b6c4b3",  // 157 Alekhine, Scandinavian
    "e2e4d7d5e4d5d8d5b1c3d5a5d2d4g8f6g1f3c7c6f1c4c8f5c1d2e7e6d1e2f8b4e1c1b8d7a2a3b4c3d2c3a5c7",  // 158 Scandinavian, Qa5
    "e2e4d7d5e4d5d8d5b1c3d5d8d2d4g8f6g1f3c8g4h2h3g4f3d1f3c7c6c1e3e7e6f1d3b8d7e1c1f8b4c3e2",  // 159 Scandinavian, Qd8
    "e2e4d7d5e4d5g8f6d2d4f6d5g1f3g7g6c2c4d5b6b1c3f8g7h2h3e8g8c1e3b8c6d1d2e7e5d4d5c6e7g2g4f7f5e1c1e5e4f3g5",  // 160 Scandinavian, Modern
    "e2e4d7d5e4d5g8f6d2d4c8g4f2f3g4f5",  // 161 Scandinavian, Portuguese
    "e2e4b7b6d2d4c8b7f1d3e7e6",  // 162 Owen's Defence
    "e2e4b8c6d2d4d7d5e4e5c8f5",  // 163 Nimzowitsch Defence
    "e2e4a7a6d2d4b7b5g1f3c8b7",  // 164 St. George Defence
    "d2d4d7d5c2c4e7e6g1f3g8f6b1c3f8e7c1g5e8g8e2e3b8d7a1c1c7c6f1d3d5c4d3c4f6d5g5e7d8e7e1g1d5c3c1c3e6e5c4b3",  // 165 Queen's Gambit Declined, Orthodox Capablanca freeing
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8g1f3h7h6g5h4b7b6f1e2c8b7h4f6e7f6c4d5e6d5b2b4c7c5b4c5b6c5a1b1b7c6",  // 166 Queen's Gambit Declined, Tartakower
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8g1f3h7h6g5h4f6e4h4e7d8e7c4d5e4c3b2c3e6d5d1b3f8d8c3c4d5c4f1c4b8c6",  // 167 Queen's Gambit Declined, Lasker
    "d2d4d7d5c2c4e7e6b1c3g8f6c4d5e6d5c1g5c7c6e2e3f8e7f1d3b8d7d1c2e8g8g1e2f8e8e1g1d7f8f2f3c8e6a1d1a8c8g1h1f6d7",  // 168 Queen's Gambit Declined, Exchange Carlsbad with Nge2
    "d2d4d7d5c2c4e7e6b1c3g8f6c4d5e6d5c1g5c7c6",  // 169 Queen's Gambit Declined, Exchange Carlsbad
    "d2d4d7d5c2c4e7e6b1c3g8f6c4d5e6d5c1g5f8e7e2e3c7c6d1c2b8d7f1d3e8g8g1f3f8e8e1g1d7f8a1b1f6e4g5e7d8e7b2b4a7a6",  // 170 Queen's Gambit Declined, Exchange minority attack
    "d2d4d7d5c2c4e7e6g1f3g8f6b1c3f8b4c4d5e6d5c1g5b8d7e2e3c7c5f1d3d8a5d1c2c5c4d3f5e8g8e1g1f8e8f3d2g7g6f5h3b4f8",  // 171 Queen's Gambit Declined, Ragozin
    "d2d4g8f6c2c4e7e6g1f3d7d5b1c3c7c5c4d5f6d5e2e4d5c3b2c3c5d4c3d4f8b4c1d2b4d2d1d2e8g8f1c4b8c6e1g1b7b6a1d1c8b7",  // 172 Queen's Gambit Declined, Semi-Tarrasch
    "d2d4d7d5c2c4e7e6b1c3c7c5c4d5e6d5g1f3b8c6g2g3g8f6f1g2f8e7e1g1e8g8c1g5c5d4f3d4h7h6g5e3f8e8d1b3c6a5b3c2c8g4",  // 173 Queen's Gambit Declined, Tarrasch
    "d2d4d7d5c2c4e7e6b1c3g8f6g1f3f8e7c1f4e8g8e2e3b8d7c4c5c7c6f1d3b7b6b2b4a7a5a2a3c8a6e1g1a6d3d1d3d8c8h2h3c8b7",  // 174 Queen's Gambit Declined, Harrwitz Attack
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5b8d7e2e3c7c6g1f3d8a5f3d2d5c4g5f6d7f6d2c4a5c7g2g3f8e7f1g2e8g8e1g1f8d8d1b3",  // 175 Queen's Gambit Declined, Cambridge Springs
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8g1f3h7h6g5h4f6e4h4e7d8e7a1c1c7c6f1d3e4c3c1c3d5c4d3c4b8d7e1g1b7b6",  // 176 Queen's Gambit Declined, Lasker 9.Rc1
    "d2d4d7d5c2c4e7e6b1c3f8e7c4d5e6d5c1f4c7c6e2e3c8f5g2g4f5e6h2h4b8d7",  // 177 Queen's Gambit Declined, Alatortsev
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8g1f3b8d7d1c2c7c5a1d1d8a5c4d5f6d5g5e7d5e7f1d3h7h6e1g1c5d4e3d4d7f6",  // 178 Queen's Gambit Declined, Orthodox Rubinstein
    "d2d4d7d5c2c4e7e5d4e5d5d4g1f3b8c6g2g3c8e6b1d2d8d7",  // 179 Albin Countergambit, Lasker trap avoided
    "d2d4d7d5c2c4b8c6g1f3c8g4c4d5g4f3g2f3d8d5e2e3",  // 180 Chigorin Defence, 3.Nf3 Bg4
    "d2d4d7d5c2c4g8f6c4d5f6d5",  // 181 Marshall Defence
    "d2d4d7d5c2c4c8f5b1c3e7e6g1f3b8c6",  // 182 Baltic Defence
    "d2d4d7d5c2c4d5c4g1f3g8f6e2e3e7e6f1c4c7c5e1g1a7a6d4c5d8d1f1d1f8c5g1f1b7b5c4e2c8b7b1d2b8d7d2b3c5e7a2a4b5a4",  // 183 Queen's Gambit Accepted, Classical endgame
    "d2d4d7d5c2c4d5c4g1f3g8f6e2e3e7e6f1c4c7c5e1g1a7a6a2a4b8c6d1e2c5d4f1d1f8e7e3d4e8g8b1c3f6d5c4d3c6b4d3b1b7b6",  // 184 Queen's Gambit Accepted, Classical 7.a4
    "d2d4d7d5c2c4d5c4e2e4g8f6e4e5f6d5f1c4d5b6c4b3b8c6g1e2c8f5b1c3e7e6e1g1d8d7c1e3",  // 185 Queen's Gambit Accepted, 3.e4 Nf6
    "d2d4d7d5c2c4d5c4e2e3e7e5f1c4e5d4e3d4g8f6g1f3f8e7e1g1e8g8b1c3b8d7h2h3d7b6c4b3c7c6",  // 186 Queen's Gambit Accepted, 3.e3 e5
    "d2d4d7d5c2c4d5c4g1f3a7a6e2e3c8g4f1c4e7e6h2h3g4h5b1c3g8f6e1g1b8c6c4e2f8d6b2b3e8g8c1b2",  // 187 Queen's Gambit Accepted, Alekhine 3...a6
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3d5c4a2a4c8f5e2e3e7e6f1c4f8b4e1g1b8d7d1e2f5g6e3e4e8g8c4d3g6h5e4e5f6d5c3d5c6d5",  // 188 Slav, Czech main line
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3d5c4a2a4c8f5f3h4f5c8e2e3e7e5f1c4e5d4e3d4f8e7e1g1e8g8f1e1f6d5h4f3c8e6d1b3b8a6",  // 189 Slav, Czech 6.Nh4
    "d2d4d7d5c2c4c7c6c4d5c6d5b1c3g8f6c1f4b8c6e2e3c8f5g1f3e7e6d1b3f8b4f1b5",  // 190 Slav, Exchange
    "d2d4d7d5c2c4c7c6g1f3g8f6e2e3c8f5b1c3e7e6f3h4f5g6h4g6h7g6f1d3b8d7e1g1f8d6h2h3d5c4d3c4e8g8e3e4e6e5",  // 191 Slav, 4.e3 Bf5
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3a7a6e2e3b7b5b2b3c8g4f1e2b8d7e1g1e7e6h2h3g4h5c1b2f8d6d1c2e8g8",  // 192 Slav, Chebanenko
    "d2d4d7d5c2c4c7c6g1f3g8f6e2e3g7g6b1c3f8g7f1e2e8g8e1g1c8g4b2b3e7e6c1b2b8d7",  // 193 Slav, Schlechter
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6e2e3b8d7f1d3d5c4d3c4b7b5c4d3c8b7e1g1a7a6e3e4c6c5d4d5d8c7d5e6f7e6d3c2f8d6",  // 194 Semi-Slav, Meran
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6e2e3b8d7f1d3d5c4d3c4b7b5c4d3c8b7e1g1b5b4c3e4f8e7e4f6d7f6e3e4e8g8d1e2c6c5",  // 195 Semi-Slav, Meran 8...b4
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6c1g5h7h6g5f6d8f6e2e3b8d7f1d3d5c4d3c4g7g6e1g1f8g7e3e4e6e5d4d5e8g8a1c1",  // 196 Semi-Slav, Moscow
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6c1g5d5c4e2e4b7b5e4e5h7h6g5h4g7g5f3g5h6g5h4g5b8d7e5f6c8b7g2g3c6c5d4d5f8h6",  // 197 Semi-Slav, Botvinnik
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6c1g5h7h6g5h4d5c4e2e4g7g5h4g3b7b5f1e2c8b7e1g1b8d7f3e5f8g7e5d7f6d7g3d6a7a6",  // 198 Semi-Slav, Anti-Moscow Gambit
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6e2e3b8d7d1c2f8d6f1d3e8g8e1g1d5c4d3c4b7b5c4e2c8b7e3e4e6e5f1d1d8c7",  // 199 Semi-Slav, 6.Qc2
    "d2d4g8f6c2c4e7e6b1c3f8b4e2e3e8g8f1d3d7d5g1f3c7c5e1g1b8c6a2a3b4c3b2c3d5c4d3c4d8c7c4d3e6e5d1c2f8e8e3e4e5d4",  // 200 Nimzo-Indian, Rubinstein main line
    "d2d4g8f6c2c4e7e6b1c3f8b4d1c2e8g8a2a3b4c3c2c3b7b6c1g5c8b7f2f3h7h6g5h4d7d5e2e3b8d7c4d5f6d5h4d8d5c3d8h4c3d5",  // 201 Nimzo-Indian, Classical 4...O-O
    "d2d4g8f6c2c4e7e6b1c3f8b4d1c2d7d5a2a3b4c3c2c3f6e4c3c2c7c5d4c5b8c6c4d5e6d5g1f3c8f5b2b4e8g8",  // 202 Nimzo-Indian, Classical 4...d5
    "d2d4g8f6c2c4e7e6b1c3f8b4a2a3b4c3b2c3e8g8f2f3d7d5c4d5e6d5e2e3c7c5f1d3b8c6g1e2",  // 203 Nimzo-Indian, Sämisch
    "d2d4g8f6c2c4e7e6b1c3f8b4e2e3c7c5f1d3b8c6g1f3b4c3b2c3d7d6e3e4e6e5d4d5c6e7f3h4h7h6f2f4e7g6h4g6f7g6f4e5d6e5",  // 204 Nimzo-Indian, Hübner
    "d2d4g8f6c2c4e7e6b1c3f8b4c1g5h7h6g5h4c7c5e2e3c5d4e3d4b8c6a1c1e8g8",  // 205 Nimzo-Indian, Leningrad
    "d2d4g8f6c2c4e7e6b1c3f8b4g1f3c7c5g2g3c5d4f3d4e8g8f1g2d7d5c4d5f6d5d1b3d8a5c1d2b8c6d4c6b7c6e1g1b4c3b2c3",  // 206 Nimzo-Indian, Romanishin 4.Nf3
    "d2d4g8f6c2c4e7e6b1c3f8b4e2e3e8g8g1e2d7d5a2a3b4e7c4d5e6d5g2g3c7c6f1g2a7a5e1g1b8a6",  // 207 Nimzo-Indian, Rubinstein 5.Ne2
    "d2d4g8f6c2c4e7e6b1c3f8b4e2e3b7b6f1d3c8b7g1f3e8g8e1g1d7d5c4d5e6d5a2a3b4d6b2b4a7a6d1b3b8d7",  // 208 Nimzo-Indian, Fischer 4...b6
    "d2d4g8f6c2c4e7e6g1f3b7b6a2a3c8b7b1c3d7d5c4d5f6d5d1c2d5c3b2c3f8e7e2e4e8g8f1d3c7c5e1g1c5d4c3d4b8c6c1b2a8c8",  // 209 Queen's Indian, Petrosian
    "d2d4g8f6c2c4e7e6g1f3b7b6g2g3c8a6b2b3f8b4c1d2b4e7f1g2c7c6d2c3d7d5f3e5f6d7e5d7b8d7b1d2e8g8e1g1a8c8e2e4b6b5",  // 210 Queen's Indian, Fianchetto 4...Ba6
    "d2d4g8f6c2c4e7e6g1f3b7b6g2g3c8b7f1g2f8e7e1g1e8g8b1c3f6e4d1c2e4c3c2c3c7c5f1d1d7d6b2b3e7f6c1b2d8e7",  // 211 Queen's Indian, Fianchetto 4...Bb7
    "d2d4g8f6c2c4e7e6g1f3b7b6a2a3c8a6d1c2a6b7b1c3c7c5e2e4c5d4f3d4f8c5",  // 212 Queen's Indian, Kasparov-Petrosian 4...Ba6
    "d2d4g8f6c2c4e7e6g1f3b7b6e2e3c8b7f1d3d7d5e1g1f8d6b1c3e8g8b2b3b8d7c1b2a7a6d1e2",  // 213 Queen's Indian, 4.e3
    "d2d4g8f6c2c4e7e6g1f3f8b4c1d2d8e7g2g3b8c6f1g2b4d2b1d2d7d6e1g1a7a5e2e4e6e5d4d5c6b8f3e1e8g8e1d3b8a6a2a3c8d7",  // 214 Bogo-Indian, 4.Bd2 Qe7
    "d2d4g8f6c2c4e7e6g1f3f8b4b1d2e8g8a2a3b4e7e2e4d7d5e4e5f6d7f1d3c7c5",  // 215 Bogo-Indian, 4.Nbd2
    "d2d4g8f6c2c4e7e6g2g3d7d5f1g2f8e7g1f3e8g8e1g1d5c4d1c2a7a6c2c4b7b5c4c2c8b7c1d2b7e4c2c1e4b7d2f4e7d6b1d2b8d7",  // 216 Catalan, Open Classical
    "d2d4g8f6c2c4e7e6g2g3d7d5f1g2f8e7g1f3e8g8e1g1b8d7d1c2c7c6b1d2b7b6e2e4c8b7b2b3a8c8c1b2d8c7a1d1f8d8e4e5f6e8",  // 217 Catalan, Closed
    "d2d4g8f6c2c4e7e6g2g3d7d5f1g2d5c4g1f3c7c5e1g1b8c6d1a4c5d4f3d4d8d4g2c6c8d7f1d1d4d1a4d1d7c6d1c2",  // 218 Catalan, Open 5...c5
    "d2d4g8f6c2c4e7e6g2g3f8b4c1d2b4e7f1g2d7d5g1f3e8g8e1g1c7c6d1c2b7b6d2f4c8a6b1d2b8d7",  // 219 Catalan, Bogo-Catalan
    "d2d4g8f6c2c4e7e6g2g3d7d5f1g2f8e7g1f3e8g8e1g1d5c4d1c2a7a6a2a4c8d7c2c4d7c6c1g5a6a5b1c3b8a6",  // 220 Catalan, Open 7.Qc2 a6 8.a4
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5e1g1b8c6d4d5c6e7f3e1f6d7e1d3f7f5c1d2d7f6f2f3f5f4g2g4g6g5",  // 221 King's Indian, Mar del Plata
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5e1g1b8c6d4d5c6e7b2b4f6h5f1e1f7f5f3g5h5f6f2f3g8h8g1h1c7c6",  // 222 King's Indian, Bayonet Attack
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5d4d5a7a5c1g5h7h6g5h4b8a6f3d2d8e8e1g1f6h7a2a3h6h5f2f3c8d7",  // 223 King's Indian, Petrosian
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5d4e5d6e5d1d8f8d8c1g5d8e8c3d5f6d5c4d5c7c6e2c4c6d5c4d5b8d7",  // 224 King's Indian, Exchange
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6f2f3e8g8c1e3e7e5d4d5f6h5d1d2f7f5e1c1b8d7f1d3d7c5d3c2a7a6g1e2b7b5",  // 225 King's Indian, Sämisch Orthodox
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6f2f3e8g8c1e3c7c5d4c5d6c5d1d8f8d8e3c5",  // 226 King's Indian, Sämisch Gambit
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6f2f4e8g8g1f3c7c5d4d5e7e6f1e2e6d5c4d5c8g4e1g1b8d7h2h3g4f3e2f3f8e8",  // 227 King's Indian, Four Pawns Attack
    "d2d4g8f6c2c4g7g6g1f3f8g7g2g3e8g8f1g2d7d6e1g1b8d7b1c3e7e5e2e4e5d4f3d4f8e8h2h3a7a6f1e1a8b8a1b1d7c5b2b3c5e6",  // 228 King's Indian, Fianchetto Classical
    "d2d4g8f6c2c4g7g6g1f3f8g7g2g3e8g8f1g2d7d6e1g1b8c6b1c3a7a6d4d5c6a5f3d2c7c5d1c2a8b8b2b3b7b5c1b2b5c4b3c4g7h6",  // 229 King's Indian, Fianchetto Panno
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6f1e2e8g8c1g5c7c5d4d5e7e6d1d2e6d5e4d5f8e8g1f3c8g4e1g1b8d7h2h3g4f3e2f3a7a6",  // 230 King's Indian, Averbakh
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6h2h3e8g8c1e3e7e5d4d5a7a5g2g4b8a6g1e2",  // 231 King's Indian, Makogonov
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5e1g1b8a6c1e3f6g4e3g5d8e8d4e5d6e5h2h3h7h6g5d2g4f6d2e3",  // 232 King's Indian, Classical 7...Na6
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5e1g1e5d4f3d4f8e8f2f3c7c6g1h1b8d7",  // 233 King's Indian, Classical 7...exd4
    "d2d4g8f6c2c4g7g6b1c3d7d5c4d5f6d5e2e4d5c3b2c3f8g7g1f3c7c5a1b1e8g8f1e2c5d4c3d4d8a5c1d2a5a2e1g1c8g4d2g5h7h6",  // 234 Grünfeld, Exchange Modern
    "d2d4g8f6c2c4g7g6b1c3d7d5c4d5f6d5e2e4d5c3b2c3f8g7f1c4c7c5g1e2b8c6c1e3e8g8e1g1c8g4f2f3c6a5c4d3c5d4c3d4g4e6",  // 235 Grünfeld, Exchange Classical
    "d2d4g8f6c2c4g7g6b1c3d7d5c4d5f6d5e2e4d5c3b2c3f8g7g1f3c7c5c1e3d8a5d1d2b8c6a1c1c5d4c3d4a5d2e1d2e8g8d4d5f8d8",  // 236 Grünfeld, Exchange 8.Be3
    "d2d4g8f6c2c4g7g6b1c3d7d5g1f3f8g7d1b3d5c4b3c4e8g8e2e4c8g4c1e3f6d7c4b3d7b6a1d1e7e6f1e2b8c6e3g5g7f6g5f6d8f6",  // 237 Grünfeld, Russian Smyslov
    "d2d4g8f6c2c4g7g6b1c3d7d5g1f3f8g7d1b3d5c4b3c4e8g8e2e4a7a6f1e2b7b5c4b3c7c5d4c5c8b7e4e5",  // 238 Grünfeld, Russian Hungarian
    "d2d4g8f6c2c4g7g6g2g3f8g7f1g2d7d5c4d5f6d5g1f3e8g8e1g1d5b6b1c3b8c6e2e3f8e8f1e1a7a5",  // 239 Grünfeld, Fianchetto
    "d2d4g8f6c2c4g7g6g2g3f8g7f1g2d7d5g1f3e8g8e1g1c7c6c4d5c6d5b1c3f6e4c3e4d5e4f3e5b8c6",  // 240 Grünfeld, Fianchetto 5...c6
    "d2d4g8f6c2c4g7g6b1c3d7d5c1f4f8g7e2e3c7c5d4c5d8a5a1c1d5c4f1c4e8g8g1f3a5c5c4b3b8c6e1g1c5a5h2h3c8f5f3d4a8d8",  // 241 Grünfeld, 4.Bf4
    "d2d4g8f6c2c4g7g6b1c3d7d5c1g5f6e4g5h4e4c3b2c3d5c4e2e3c8e6",  // 242 Grünfeld, 4.Bg5
    "d2d4g8f6c2c4c7c5d4d5e7e6b1c3e6d5c4d5d7d6e2e4g7g6g1f3f8g7f1e2e8g8e1g1f8e8f3d2b8a6f2f3a6c7a2a4b7b6d2c4c8a6",  // 243 Benoni, Modern Classical
    "d2d4g8f6c2c4c7c5d4d5e7e6b1c3e6d5c4d5d7d6e2e4g7g6h2h3f8g7g1f3e8g8f1d3b7b5c3b5f8e8e1g1f6e4f1e1a7a6b5a3e4f6",  // 244 Benoni, Modern h3 system
    "d2d4g8f6c2c4c7c5d4d5e7e6b1c3e6d5c4d5d7d6g1f3g7g6g2g3f8g7f1g2e8g8e1g1a7a6a2a4b8d7f3d2f8e8h2h3a8b8d2c4d7e5",  // 245 Benoni, Fianchetto
    "d2d4g8f6c2c4c7c5d4d5e7e6b1c3e6d5c4d5d7d6e2e4g7g6f1d3f8g7g1e2e8g8",  // 246 Benoni, Modern 7.Bd3
    "d2d4g8f6c2c4c7c5d4d5b7b5c4b5a7a6b5a6c8a6b1c3d7d6e2e4a6f1e1f1g7g6g2g3f8g7f1g2e8g8g1f3b8d7h1e1d8a5",  // 247 Benko Gambit, Accepted
    "d2d4g8f6c2c4c7c5d4d5b7b5g1f3g7g6c4b5a7a6b5b6d7d6b1c3b8d7",  // 248 Benko Gambit, 5.b6
    "d2d4g8f6c2c4d7d6b1c3e7e5g1f3b8d7e2e4f8e7f1e2e8g8e1g1c7c6",  // 249 Old Indian
    "d2d4g8f6c2c4e7e5d4e5f6g4c1f4b8c6g1f3",  // 250 Budapest Gambit
    "d2d4g7g6c2c4f8g7b1c3d7d6e2e4b8c6c1e3e7e5d4d5c6e7",  // 251 Modern Defence, Averbakh
    "d2d4f7f5g2g3g8f6f1g2g7g6g1f3f8g7e1g1e8g8c2c4d7d6b1c3d8e8d4d5a7a5f3d4b8a6a1b1c8d7b2b3c7c6c1b2a6c5",  // 252 Dutch, Leningrad
    "d2d4f7f5c2c4g8f6g2g3g7g6f1g2f8g7g1f3e8g8e1g1d7d6b1c3c7c6d4d5e7e5d5e6c8e6b2b3b8a6",  // 253 Dutch, Leningrad 7...c6
    "d2d4f7f5c2c4g8f6g2g3e7e6f1g2d7d5g1f3c7c6e1g1f8d6b2b3d8e7c1b2b7b6f3e5c8b7b1d2e8g8a1c1a7a5",  // 254 Dutch, Stonewall
    "d2d4f7f5c2c4g8f6g2g3e7e6f1g2f8e7g1f3e8g8e1g1d7d6b1c3d8e8b2b3f6e4c1b2b8d7d1c2d7f6f3e1d6d5",  // 255 Dutch, Classical Ilyin-Zhenevsky
    "d2d4f7f5e2e4f5e4b1c3g8f6c1g5b8c6d4d5c6e5",  // 256 Dutch, Staunton Gambit
    "d2d4f7f5c1g5h7h6g5h4g7g5",  // 257 Dutch, 2.Bg5
    "d2d4d7d5c1f4g8f6e2e3c7c5c2c3b8c6b1d2e7e6g1f3f8d6f4g3e8g8f1d3b7b6f3e5c8b7f2f4c6e7",  // 258 London System, against ...c5
    "d2d4g8f6g1f3g7g6c1f4f8g7e2e3e8g8f1e2d7d6h2h3c7c5c2c3b7b6e1g1c8b7",  // 259 London System, against the King's Indian
    "d2d4g8f6c1g5e7e6e2e4h7h6g5f6d8f6",  // 260 Trompowsky, 2...e6
    "d2d4g8f6c1g5f6e4g5f4c7c5f2f3d8a5c2c3e4f6b1d2c5d4d2b3a5b6d1d4b8c6d4b6a7b6",  // 261 Trompowsky, 2...Ne4
    "d2d4d7d5g1f3g8f6e2e3e7e6f1d3c7c5b2b3b8c6c1b2f8d6e1g1e8g8b1d2d8e7f3e5c5d4e3d4",  // 262 Colle-Zukertort
    "d2d4g8f6g1f3e7e6c1g5c7c5e2e3h7h6g5h4c5d4e3d4f8e7b1d2d7d6c2c3b8d7f1d3b7b6e1g1c8b7f1e1e8g8d1e2a8c8a2a4",  // 263 Torre Attack
    "d2d4d7d5e2e4d5e4b1c3g8f6f2f3e4f3g1f3e7e6c1g5f8e7f1d3b8c6a2a3a7a6d1d2b7b5e1c1",  // 264 Blackmar-Diemer, Euwe
    "c2c4e7e5b1c3g8f6g1f3b8c6g2g3f8b4f1g2e8g8e1g1e5e4f3g5b4c3b2c3f8e8f2f3e4f3g5f3d7d5c4d5d8d5f3d4d5h5d4c6b7c6",  // 265 English, Four Knights
    "c2c4e7e5b1c3g8f6g2g3d7d5c4d5f6d5f1g2d5b6g1f3b8c6e1g1f8e7d2d3e8g8a2a3c8e6b2b4a7a5b4b5c6d4f3d2c7c6b5c6b7c6",  // 266 English, Reversed Sicilian
    "c2c4e7e5b1c3b8c6g2g3g7g6f1g2f8g7a1b1a7a5a2a3d7d6b2b4a5b4a3b4g8e7b4b5c6d4e2e3d4e6d2d3e8g8g1e2f7f5e1g1g8h8",  // 267 English, Closed
    "c2c4c7c5b1c3b8c6g2g3g7g6f1g2f8g7g1f3e7e6e1g1g8e7d2d3e8g8c1d2d7d5a2a3b7b6a1b1c8b7b2b4c5b4a3b4d5c4d3c4a8c8",  // 268 English, Symmetrical
    "c2c4c7c5g1f3g8f6b1c3e7e6g2g3b7b6f1g2c8b7e1g1f8e7d2d4c5d4d1d4d7d6f1d1a7a6b2b3b8d7c1b2e8g8e2e4d8b8f3d2f8d8",  // 269 English, Symmetrical Hedgehog
    "c2c4c7c5g1f3g8f6b1c3b8c6d2d4c5d4f3d4e7e6g2g3d8b6d4b3c6e5e2e4f8b4d1e2d7d6f2f4e5c6c1d2e8g8",  // 270 English, Symmetrical Four Knights
    "c2c4g8f6b1c3e7e6e2e4c7c5e4e5f6g8g1f3b8c6d2d4c5d4f3d4c6e5d4b5a7a6b5d6f8d6d1d6f7f6c1e3g8e7",  // 271 English, Mikenas-Carls
    "e2e4e7e5b1c3g8f6f2f4d7d5f4e5f6e4g1f3f8e7d2d4e8g8f1d3f7f5e5f6e7f6e1g1b8c6c3e4d5e4d3e4c6d4",  // 272 Vienna Gambit
    "c2c4g8f6b1c3e7e6g1f3f8b4d1c2e8g8a2a3b4c3c2c3b7b6b2b4d7d6c1b2c8b7g2g3b8d7f1g2c7c5e1g1a8c8d2d3f8e8",  // 273 English, Nimzo-English
    "c2c4e7e6g1f3d7d5g2g3g8f6f1g2f8e7e1g1e8g8b2b3c7c5c1b2b8c6e2e3b7b6b1c3c8b7c4d5f6d5c3d5d8d5",  // 274 English, Agincourt
    "c2c4e7e5g2g3g8f6f1g2c7c6d2d4e5e4b1c3d7d5c4d5c6d5c1g5b8d7e2e3h7h6g5f4d7b6",  // 275 English, Bremen 2.g3
    "c2c4b7b6b1c3c8b7e2e4e7e6g1f3f8b4f1d3g8f6",  // 276 English, 1...b6
    "c2c4e7e5b1c3f8b4c3d5b4e7",  // 277 English, Kramnik-Shirov
    "c2c4e7e5b1c3g8f6g1f3b8c6e2e3f8b4d1c2b4c3c2c3d8e7a2a3a7a5d2d3d7d5c4d5f6d5c3c2e8g8f1e2f7f6e1g1c8e6c1d2f8d8",  // 278 English, Four Knights 4.e3
    "c2c4c7c5b1c3b8c6g2g3g7g6f1g2f8g7e2e4e7e6g1e2g8e7d2d3e8g8e1g1d7d6c1e3c6d4d1d2c8d7a1b1a8b8b2b4b7b6b4c5",  // 279 English, Symmetrical Botvinnik
    "c2c4g8f6b1c3d7d5c4d5f6d5g2g3g7g6f1g2d5c3b2c3f8g7a1b1",  // 280 English, Anglo-Grünfeld
    "c2c4f7f5g1f3g8f6g2g3e7e6f1g2f8e7e1g1e8g8d2d4",  // 281 English, Anglo-Dutch
    "c2c4c7c6e2e4d7d5e4d5c6d5c4d5g8f6f1b5b8d7",  // 282 English, Caro-Kann setup
    "g1f3d7d5g2g3g8f6f1g2c7c6e1g1c8g4d2d3b8d7b1d2e7e5e2e4d5e4d3e4f8e7h2h3g4h5f1e1e8g8a2a4f8e8b2b3e7f8c1b2d8c7",  // 283 King's Indian Attack, against the Slav setup
    "g1f3d7d5g2g3c7c5f1g2b8c6e1g1e7e6d2d3g8f6b1d2f8e7e2e4e8g8f1e1b7b5e4e5f6d7d2f1a7a5h2h4b5b4c1f4a5a4f1h2c8a6",  // 284 King's Indian Attack, against the French setup
    "e2e4e7e5d1f3d8f6",  // 285 Napoleon Attack
    "g1f3d7d5c2c4c7c6b2b3g8f6g2g3c8f5f1g2e7e6c1b2b8d7e1g1h7h6d2d3f8e7b1d2e8g8a2a3a7a5d1c2f5h7b2c3d8b6f1c1f8d8",  // 286 Réti, Slav setup
    "e2e3e7e6",  // 287 Van Kruijs Opening
    "g1f3d7d5c2c4e7e6g2g3g8f6f1g2f8e7e1g1e8g8b2b3c7c5c1b2b8c6e2e3b7b6b1c3c8b7d2d3a8c8d1e2d8c7a1c1f8d8c4d5e6d5",  // 288 Réti, 2...e6
    "g1f3d7d5c2c4d5c4e2e3g8f6f1c4e7e6e1g1c7c5d2d4a7a6d4c5f8c5d1d8e8d8b2b3d8e7c1b2b8d7b1d2b7b6f1c1",  // 289 Réti, Gambit accepted
    "g1f3d7d5c2c4d5d4g2g3b8c6f1g2e7e5d2d3g8f6e1g1f8e7e2e3e8g8e3d4e5d4f1e1f8e8b1a3",  // 290 Réti, Advance 2...d4
    "g1f3g8f6g2g3g7g6f1g2f8g7e1g1e8g8d2d3d7d6e2e4e7e5b1c3b8c6a2a3a7a5h2h3h7h6c1e3c8e6d1d2g8h7d3d4",  // 291 Réti, Symmetrical King's Indian
    "g1f3g8f6c2c4b7b6g2g3c8b7f1g2e7e6e1g1f8e7b1c3e8g8f1e1d7d5c4d5e6d5d2d4b8a6c1f4c7c5a1c1",  // 292 Réti, Queen's Indian setup
    "g1f3f7f5e2e4f5e4f3g5g8f6",  // 293 Réti, Lisitsin Gambit
    "g1f3g8f6g2g3b7b5f1g2c8b7e1g1e7e6",  // 294 Réti, 1...Nf6 2.g3 b5
    "g1f3d7d5b2b3g8f6c1b2e7e6e2e3c7c5c2c4b8c6c4d5e6d5f1e2f8e7e1g1",  // 295 Réti, Nimzo-Larsen setup
    "g1f3c7c5c2c4g8f6b1c3d7d5c4d5f6d5e2e4d5b4",  // 296 Réti, Symmetrical 5.e4
    "g1f3g8f6c2c4g7g6b2b4f8g7c1b2e8g8g2g3",  // 297 Réti, 1...Nf6 2.c4 g6 3.b4
    "f2f4g8f6g1f3g7g6g2g3f8g7f1g2e8g8e1g1d7d6d2d3c7c5d1e1b8c6b1a3a8b8c2c3b7b5e2e4b5b4a3c4b4c3b2c3c8a6e4e5d6e5",  // 298 Bird, Leningrad setup
    "f2f4d7d5g1f3g8f6e2e3g7g6b2b3f8g7c1b2e8g8f1e2c7c5e1g1b8c6f3e5c8d7d2d3c6e5b2e5d7c6b1d2f6d7e5g7",  // 299 Bird, Dutch reversed
    "f2f4e7e5f4e5d7d6e5d6f8d6g1f3",  // 300 Bird, From's Gambit
    "f2f4d7d5g1f3g7g6e2e3f8g7f1e2g8f6e1g1e8g8d2d3c7c5d1e1b8c6e1h4b7b6b1c3c8b7c1d2e7e6c3d1",  // 301 Bird, 1...d5 2.Nf3 g6
    "f2f4d7d5g1f3g8f6e2e3e7e6d2d4c7c5c2c3b8c6f1d3f8d6e1g1e8g8f3e5d8c7b1d2c6e7d1f3",  // 302 Bird, Stonewall
    "f2f4c7c5g1f3b8c6e2e3g7g6f1b5f8g7e1g1g8f6d2d3e8g8b5c6d7c6d1e1",  // 303 Bird, 1...c5
    "f2f4b7b6g1f3c8b7e2e3e7e6",  // 304 Bird, 1...b6
    "b2b3e7e5c1b2b8c6e2e3d7d5f1b5f8d6f2f4d8h4g2g3h4e7g1f3f7f6b1c3c8e6d1e2g8h6",  // 305 Larsen, 1...e5
    "b2b3d7d5c1b2g8f6g1f3e7e6",  // 306 Larsen, 1...d5
    "c2c3d7d5d2d4g8f6",  // 307 Saragossa
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d3f8e7b1c3d7d6",  // 308 Italian, Giuoco Pianissimo
};
// clang-format on
