#!/usr/bin/env node
// Reference positions for the differential move generation test.
//
//   node positions.cjs <folder with node_modules/chess.js> <seed> [games per start]
//
// Plays seeded random games with chess.js and prints one line per distinct position:
//   <fen>|<checkers>|<result>|<move> <move> ...|<move played>|<fen after it>
// checkers: how many pieces attack the king of the side to move (0, 1, 2);
// result: "mate", "stalemate" or "-"; every move is from-square, to-square and one letter:
//   n quiet, b pawn double step, k/q castling king/queen side, c capture, e en passant,
//   p promotion, P promotion with a capture.
// The move list reduces promotions to the queen, as our generator knows no other
// promotion; the move played (from, to and a promotion letter, "-" at the end of a game)
// may promote to any piece, so that applying a move at the game level is compared too.
// The FEN always carries the en-passant square after a double step next to an enemy
// pawn, also when that capture is illegal (a pinned pawn), so such refusals are tested.
// The random choice is biased toward castling, en passant, promotions, checks (double
// checks above all), mates and stalemates, so that every rule is exercised; the same
// seed always gives the same lines.
//
// chess.js's public verbose move list builds a SAN and two FENs for every move, which
// made thousands of positions take minutes; the script therefore reads the move list
// that the public one is made from (_moves, _makeMove, _undoMove). That ties it to the
// pinned chess.js 1.4.0, and every position is checked against the public move count.
'use strict';
const path = require('path');
const { createRequire } = require('module');

const [nodeDir, seedText, gamesText] = process.argv.slice(2);
if (!nodeDir || !seedText) {
  process.stderr.write('usage: positions.cjs <node folder> <seed> [games per start]\n');
  process.exit(2);
}
const { Chess } = createRequire(path.join(path.resolve(nodeDir), 'package.json'))('chess.js');

// mulberry32: small, fast, and the same on every machine.
let state = Number(seedText) >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];

// Flags of chess.js's internal moves.
const CAPTURE = 2, BIG_PAWN = 4, EP_CAPTURE = 8, PROMOTION = 16, KSIDE = 32, QSIDE = 64;
const CASTLE_OR_SPECIAL = EP_CAPTURE | PROMOTION | KSIDE | QSIDE;

// Starts: the opening, rich middlegames, castling and en-passant set-ups, batteries that
// give double checks, and endgames that end in promotions, mates and stalemates.
// Each entry: FEN, longest game in plies, games relative to the base count.
const STARTS = [
  ['rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1', 160, 6],
  ['r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1P/PPPBBPpP/R3K2R w KQkq - 0 1', 120, 3],
  ['r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1P/PPPBBPpP/R3K2R b KQkq - 0 1', 120, 2],
  ['8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1', 120, 3],
  ['r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1', 100, 2],
  ['rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8', 100, 2],
  ['r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10', 100, 2],
  ['r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1', 60, 2],
  ['r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1', 60, 2],
  ['r3k2r/pppq1ppp/2n1bn2/3p4/3P4/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1', 60, 2],
  ['r1b1kb1r/pp1n1ppp/2p1pn2/q2p2B1/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQkq - 0 1', 100, 2],
  ['2kr3r/ppp2ppp/2n1b3/2b1p3/4P3/2NB1N2/PPP2PPP/R3K2R w KQ - 0 1', 100, 2],
  ['r3k3/1b6/8/8/8/8/1B6/R3K3 w Qq - 0 1', 40, 3],
  ['4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1', 120, 2],
  ['4k3/p1p1p1p1/8/1P1P1P1P/1p1p1p1p/8/P1P1P1P1/4K3 w - - 0 1', 60, 3],
  ['4k3/p1p1p1p1/8/1P1P1P1P/1p1p1p1p/8/P1P1P1P1/4K3 b - - 0 1', 60, 3],
  ['8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1', 60, 1],
  ['4k3/8/8/2KPp2r/8/8/8/8 w - e6 0 1', 60, 1],
  ['3k4/8/8/8/4pP2/8/8/4KB2 b - f3 0 1', 60, 1],
  ['4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1', 60, 1],
  ['4k3/8/8/8/8/8/4B3/4R1K1 w - - 0 1', 12, 6],
  ['4r1k1/4b3/8/8/8/8/8/4K3 b - - 0 1', 12, 6],
  ['3k4/8/8/3N4/8/8/8/3RK3 w - - 0 1', 12, 6],
  ['3rk3/8/8/8/3n4/8/8/3K4 b - - 0 1', 12, 6],
  ['8/pppk4/8/8/8/8/4KPPP/8 w - - 0 1', 120, 2],
  ['1r2k3/P7/8/8/8/8/p7/4K2R w K - 0 1', 80, 2],
  ['8/8/8/4k3/8/8/8/4K2Q w - - 0 1', 80, 2],
  ['8/8/8/4k3/8/8/8/Q3K3 b - - 0 1', 80, 2],
  ['8/2k5/8/8/8/8/5K2/R7 w - - 0 1', 80, 1],
  ['7k/8/6K1/8/8/8/8/1Q6 w - - 0 1', 40, 2],
  ['k7/8/1K6/8/8/8/8/6Q1 w - - 0 1', 30, 2],
  ['7K/8/6k1/8/8/8/8/1q6 b - - 0 1', 30, 2],
  ['8/4k3/8/8/8/8/4P3/4K3 w - - 0 1', 80, 1],
  ['8/8/8/8/8/2k5/1p6/1K6 w - - 0 1', 30, 1],
];

const FILES = 'abcdefgh';
const squareName = (sq) => FILES[sq & 15] + (8 - (sq >> 4));

function moveLetter(move) {
  const f = move.flags;
  if (f & PROMOTION) return f & CAPTURE ? 'P' : 'p';
  if (f & EP_CAPTURE) return 'e';
  if (f & KSIDE) return 'k';
  if (f & QSIDE) return 'q';
  if (f & CAPTURE) return 'c';
  if (f & BIG_PAWN) return 'b';
  return 'n';
}

const legalMoves = (chess) => chess._moves({ legal: true }).filter((m) => !m.promotion || m.promotion === 'q');

function checkers(chess) {
  const us = chess.turn();
  const king = chess.findPiece({ type: 'k', color: us })[0];
  return chess.attackers(king, us === 'w' ? 'b' : 'w').length;
}

// The line of the position on the board.
function describe(chess, legal) {
  if (chess.moves().length !== chess._moves({ legal: true }).length) {
    process.stderr.write(`public and internal move lists differ: ${chess.fen()}\n`);
    process.exit(1);
  }
  const moves = legal.map((m) => squareName(m.from) + squareName(m.to) + moveLetter(m));
  let result = '-';
  if (legal.length === 0) result = chess.inCheck() ? 'mate' : 'stalemate';
  return `${chess.fen({ forceEnpassantSquare: true })}|${checkers(chess)}|${result}|${moves.join(' ')}`;
}

// What a move leads to: "mate", "stalemate", "double" (check), "check" or "none"; the
// replies are counted only where they can decide (a check, or few pieces left).
function consequence(chess, move, few) {
  chess._makeMove(move);
  const check = chess.inCheck();
  const count = check ? checkers(chess) : 0;
  const replies = check || few ? chess._moves({ legal: true }).length : 1;
  chess._undoMove();
  if (replies === 0) return check ? 'mate' : 'stalemate';
  return count >= 2 ? 'double' : count === 1 ? 'check' : 'none';
}

function pieceCount(chess) {
  return chess.board().flat().filter(Boolean).length;
}

function chooseMove(chess, legal) {
  const special = legal.filter((m) => m.flags & CASTLE_OR_SPECIAL);
  if (special.length && random() < 0.7) {
    const move = pick(special);
    if (!(move.flags & PROMOTION) || random() < 0.6) return move;
    const promotions = chess._moves({ legal: true }).filter((m) => m.from === move.from && m.to === move.to);
    return pick(promotions);
  }
  const few = pieceCount(chess) <= 7;
  const outcomes = legal.map((m) => [m, consequence(chess, m, few)]);
  const withOutcome = (kind) => outcomes.filter(([, c]) => c === kind).map(([m]) => m);
  const double = withOutcome('double');
  if (double.length && random() < 0.9) return pick(double);
  const roll = random();
  const mates = withOutcome('mate');
  if (roll < 0.2 && mates.length) return pick(mates);
  const checks = withOutcome('check');
  if (roll < 0.4 && checks.length) return pick(checks);
  const stalemates = withOutcome('stalemate');
  if (roll < 0.7 && stalemates.length) return pick(stalemates);
  if (roll < 0.8) {
    const captures = legal.filter((m) => m.flags & CAPTURE);
    if (captures.length) return pick(captures);
  }
  return pick(legal);
}

// A random legal placement: both kings and a few other pieces anywhere (pawns off the
// first and last ranks), the side to move at random, the other side not in check.
function scatteredPosition() {
  const pieces = ['q', 'r', 'r', 'b', 'b', 'n', 'n', 'p', 'p', 'p'];
  for (;;) {
    const chess = new Chess();
    chess.clear();
    const free = [];
    for (const file of FILES) for (let rank = 1; rank <= 8; rank++) free.push(file + rank);
    const take = (pawn) => {
      const usable = free.filter((sq) => !pawn || (sq[1] !== '1' && sq[1] !== '8'));
      const square = pick(usable);
      free.splice(free.indexOf(square), 1);
      return square;
    };
    chess.put({ type: 'k', color: 'w' }, take(false));
    chess.put({ type: 'k', color: 'b' }, take(false));
    const extra = 2 + Math.floor(random() * 8);
    for (let i = 0; i < extra; i++) {
      const type = pick(pieces);
      chess.put({ type, color: random() < 0.5 ? 'w' : 'b' }, take(type === 'p'));
    }
    const turn = random() < 0.5 ? 'w' : 'b';
    const fenFor = (side) => chess.fen().replace(/ [wb] /, ` ${side} `);
    if (new Chess(fenFor(turn === 'w' ? 'b' : 'w'), { skipValidation: true }).inCheck()) continue;
    return new Chess(fenFor(turn));
  }
}

// A battery against the king of the side not to move: a rook, bishop or queen on a line
// to that king with a piece of its own side in between, which can move away with check.
function batteryPosition() {
  for (;;) {
    const chess = scatteredPosition();
    const us = chess.turn(), them = us === 'w' ? 'b' : 'w';
    const king = chess.findPiece({ type: 'k', color: them })[0];
    const [df, dr] = pick([[0, 1], [0, -1], [1, 0], [-1, 0], [1, 1], [1, -1], [-1, 1], [-1, -1]]);
    const line = [];
    for (let f = FILES.indexOf(king[0]) + df, r = Number(king[1]) + dr; f >= 0 && f < 8 && r >= 1 && r <= 8; f += df, r += dr)
      line.push(FILES[f] + r);
    if (line.length < 3) continue;
    const far = 2 + Math.floor(random() * (line.length - 2));
    const near = Math.floor(random() * far);
    const slider = df && dr ? pick(['b', 'q']) : pick(['r', 'q']);
    const blocker = pick(df && dr ? ['n', 'r', 'p'] : ['n', 'b', 'p']);
    if (blocker === 'p' && /[18]/.test(line[near][1])) continue;
    for (const sq of line.slice(0, far + 1)) chess.remove(sq);
    if (chess.findPiece({ type: 'k', color: us }).length === 0) continue;
    chess.put({ type: slider, color: us }, line[far]);
    chess.put({ type: blocker, color: us }, line[near]);
    const fen = chess.fen();
    const other = fen.replace(/ [wb] /, ` ${them} `);
    if (new Chess(other, { skipValidation: true }).inCheck()) continue;
    return new Chess(fen);
  }
}

const base = gamesText === undefined ? 2 : Number(gamesText);
const games = [];
for (const [startFen, maxPlies, weight] of STARTS)
  for (let game = 0; game < base * weight; game++) games.push([() => new Chess(startFen), maxPlies]);
for (const [startFen] of STARTS) {
  const other = startFen.replace(/ [wb] /, (side) => (side === ' w ' ? ' b ' : ' w '));
  if (new Chess(other, { skipValidation: true }).inCheck()) {
    process.stderr.write(`the side not to move is in check: ${startFen}\n`);
    process.exit(1);
  }
}
for (let game = 0; game < base * 80; game++) games.push([scatteredPosition, 24]);
for (let game = 0; game < base * 40; game++) games.push([batteryPosition, 4]);

const lines = [];
const seenPositions = new Set();
for (const [start, maxPlies] of games) {
  const chess = start();
  for (let ply = 0; ply <= maxPlies; ply++) {
    const legal = legalMoves(chess);
    let line = describe(chess, legal);
    const key = line.split(' ').slice(0, 4).join(' ');
    let move = null;
    if (legal.length === 0) {
      line += '|-|-';
    } else {
      move = chooseMove(chess, legal);
      chess._makeMove(move);
      line += `|${squareName(move.from)}${squareName(move.to)}${move.promotion || ''}|${chess.fen({ forceEnpassantSquare: true })}`;
    }
    if (!seenPositions.has(key)) {
      seenPositions.add(key);
      lines.push(line);
    }
    if (!move) break;
  }
}
process.stdout.write(`# chess.js ${require(path.join(path.resolve(nodeDir), 'node_modules/chess.js/package.json')).version} seed ${seedText} games per start ${base}\n`);
process.stdout.write(lines.join('\n') + '\n');
