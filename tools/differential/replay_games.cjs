#!/usr/bin/env node
// Replays games with chess.js, as an independent judge of their legality.
//
//   node replay_games.cjs <folder with node_modules/chess.js> < games.txt
//
// One game per line, from the standard start position: coordinate moves separated by
// blanks, a promotion with its piece letter ("e7e8n"). A line "<FEN>|<moves>" starts from
// that position instead (a line of play from a search). Prints "ok <games> <moves>" when
// every move is legal, else the first illegal move with the position it was tried in,
// and exits with 1.
'use strict';
const path = require('path');
const fs = require('fs');
const { createRequire } = require('module');

const nodeDir = process.argv[2];
if (!nodeDir) {
  process.stderr.write('usage: replay_games.cjs <node folder> < games.txt\n');
  process.exit(2);
}
const { Chess } = createRequire(path.join(path.resolve(nodeDir), 'package.json'))('chess.js');

const lines = fs.readFileSync(0, 'utf8').split('\n');
let games = 0, moves = 0;
for (let g = 0; g < lines.length; g++) {
  if (lines[g].trim() === '' && g === lines.length - 1) break;
  games++;
  const bar = lines[g].indexOf('|');
  const chess = bar < 0 ? new Chess() : new Chess(lines[g].slice(0, bar));
  const movesText = lines[g].slice(bar + 1).trim();
  const tokens = movesText === '' ? [] : movesText.split(/\s+/);
  for (let m = 0; m < tokens.length; m++) {
    const t = tokens[m];
    const fen = chess.fen();
    let played = null;
    try {
      played = chess.move({ from: t.slice(0, 2), to: t.slice(2, 4), promotion: t[4] });
    } catch (e) {
      played = null;
    }
    // chess.js takes a promotion letter on a move that does not promote: refuse that too.
    if (!played || (t.length > 4) !== Boolean(played.promotion)) {
      process.stdout.write(`game ${g + 1} move ${m + 1} ${t}: illegal in ${fen}\n`);
      process.exit(1);
    }
    moves++;
  }
}
process.stdout.write(`ok ${games} ${moves}\n`);
