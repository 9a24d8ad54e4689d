#!/usr/bin/env node
// Reads a PGN file game by game with chess.js and prints one line per game: the FEN of
// the final position, or "error: <chess.js's complaint>" when it refuses the game.
//
//   node pgn_readback.cjs <folder with node_modules/chess.js> <games.pgn>
//
// The PGN test compares these positions with the ones our game-level moves reached.
'use strict';
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');

const [nodeDir, pgnPath] = process.argv.slice(2);
if (!nodeDir || !pgnPath) {
  console.error('usage: node pgn_readback.cjs <node folder> <games.pgn>');
  process.exit(2);
}
const { Chess } = createRequire(path.resolve(nodeDir, 'package.json'))('chess.js');

// Every game opens with its Event tag at the start of a line.
const games = fs.readFileSync(pgnPath, 'latin1').split(/\n(?=\[Event )/).filter((g) => g.trim() !== '');
for (const text of games) {
  const chess = new Chess();
  try {
    chess.loadPgn(text, { strict: true });
    console.log(chess.fen());
  } catch (e) {
    console.log('error: ' + String(e.message).replace(/\n/g, ' '));
  }
}
