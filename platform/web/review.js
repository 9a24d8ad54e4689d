// The page's review view, placed after page.js in the program's script: the games of the
// record annotated by the engine in a worker of their own (vgachess-annotate.js, whose
// glue is annotate.js), so that the page never waits for a search; a plot of the
// evaluation over the moves, the moves with their marks, and a click on a move that
// shows its position on the game's board, drawn by the game's own display
// (play/main/webreview.cpp) with the move played framed in red and the better one in
// green. While a position is shown the review holds the keys and clicks, so the game
// waits as it was; "Back to the game" puts its screen back.
'use strict';

const AnnotatedName = 'weplayed-annotated.pgn';
const PlotClamp = 5;  // pawns: the plot's top and bottom, where a mate is drawn
const PlotWidth = 600, PlotHeight = 160;
const MarkNames = {'?!': 'inaccuracy', '?': 'mistake', '??': 'blunder', book: 'book move'};

const review = {
  worker: null,
  queue: [],          // requests waiting for the worker: {message, resolve}
  busy: null,         // the request the worker is on
  games: new Map(),   // game number -> {moves, data} of the last annotation of it
  full: null,         // {length, pgn}: the whole record annotated, for the download
  game: null,         // the review shown: {number, result, moves: [...], end}
  shown: -1,          // the move whose position is on the board, or -1
  waitingToDraw: null,
};

// ---------------------------------------------------------------- the worker
function annotation(message) {
  if (!review.worker) {
    review.worker = new Worker('vgachess-annotate.js');
    review.worker.onmessage = event => {
      if (event.data.progress) return showProgress(event.data.progress);
      const done = review.busy;
      review.busy = null;
      done.resolve(event.data);
      nextAnnotation();
    };
    review.worker.onerror = event => {
      reviewStatus(`The review could not run (${event.message || 'its worker did not load'}).`);
      event.preventDefault();
    };
  }
  return new Promise(resolve => {
    review.queue.push({message, resolve});
    nextAnnotation();
  });
}

function nextAnnotation() {
  if (review.busy || review.queue.length === 0) return;
  review.busy = review.queue.shift();
  review.worker.postMessage(review.busy.message);
}

function reviewStatus(text) { document.getElementById('review-progress-text').textContent = text; }

function showProgress(progress) {
  const bar = document.getElementById('review-progress');
  bar.hidden = false;
  bar.max = Math.max(progress.moves, 1);
  bar.value = progress.done;
  reviewStatus(`Game ${progress.game}: ${progress.done} of ${progress.moves} half-moves searched`);
}

function progressDone() { document.getElementById('review-progress').hidden = true; }

// The review's lines (pgn/pgn.h, AnnotateFile) as games with their moves.
function readReviewLines(text) {
  const games = [];
  for (const line of text.split('\n')) {
    const fields = line.split('\t');
    if (fields[0] === 'game') {
      games.push({number: Number(fields[1]), result: fields[2], length: Number(fields[3]), moves: [], end: ''});
    } else if (fields[0] === 'move' && games.length > 0) {
      games[games.length - 1].moves.push({san: fields[1], mark: fields[2], evaluation: fields[3], fen: fields[4],
                                          played: fields[5], better: fields[6], line: fields[7], betterEval: fields[8]});
    } else if (fields[0] === 'end' && games.length > 0) {
      games[games.length - 1].end = fields[1];
    }
  }
  return games;
}

// ---------------------------------------------------------------- the view
function moveLabel(index, move) {
  return `${Math.floor(index / 2) + 1}.${index % 2 === 0 ? '' : '..'} ${move.san}${move.mark in MarkNames && move.mark !== 'book' ? move.mark : ''}`;
}

// An evaluation in pawns for the plot, White above: mates at the edge, the rest clamped.
function plotValue(move, index) {
  const text = move.evaluation;
  if (text === '') return move.san.endsWith('#') ? (index % 2 === 0 ? PlotClamp : -PlotClamp) : 0;
  if (text.startsWith('#')) return text.startsWith('#-') ? -PlotClamp : PlotClamp;
  return Math.max(-PlotClamp, Math.min(PlotClamp, Number(text)));
}

function svgElement(name, attributes) {
  const element = document.createElementNS('http://www.w3.org/2000/svg', name);
  for (const key of Object.keys(attributes)) element.setAttribute(key, attributes[key]);
  return element;
}

function drawPlot(game) {
  const plot = document.getElementById('review-plot');
  plot.replaceChildren();
  const n = game.moves.length;
  const y = value => PlotHeight / 2 - value * (PlotHeight / 2 - 6) / PlotClamp;
  plot.append(svgElement('rect', {x: 0, y: 0, width: PlotWidth, height: PlotHeight / 2, class: 'white-side'}));
  plot.append(svgElement('line', {x1: 0, y1: y(0), x2: PlotWidth, y2: y(0), class: 'zero'}));
  const points = game.moves.map((move, i) => [(i + 0.5) * PlotWidth / Math.max(n, 1), y(plotValue(move, i))]);
  plot.append(svgElement('polyline', {points: points.map(p => p.join(',')).join(' '), class: 'curve'}));
  points.forEach((p, i) => {
    const point = svgElement('circle', {cx: p[0], cy: p[1], r: game.moves[i].mark in MarkNames ? 4 : 2.5,
                                        class: 'point ' + markClass(game.moves[i].mark), 'data-move': i});
    const title = svgElement('title', {});
    title.textContent = `${moveLabel(i, game.moves[i])} ${game.moves[i].evaluation}`;
    point.append(title);
    point.addEventListener('click', () => showMove(i));
    plot.append(point);
  });
}

function markClass(mark) {
  return {'?!': 'inaccuracy', '?': 'mistake', '??': 'blunder', book: 'book'}[mark] || 'plain';
}

function listMoves(game) {
  const list = document.getElementById('review-moves');
  list.replaceChildren();
  game.moves.forEach((move, i) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = markClass(move.mark);
    button.dataset.move = i;
    button.textContent = moveLabel(i, move);
    const words = move.mark in MarkNames ? `, ${MarkNames[move.mark]}` : '';
    button.setAttribute('aria-label', `${moveLabel(i, move)}${words}, evaluation ${move.evaluation || 'mate'}`);
    button.addEventListener('click', () => showMove(i));
    list.append(button);
  });
}

// A game's length in moves, White's and Black's together.
function fullMoves(plies) {
  const moves = Math.ceil(plies / 2);
  return `${moves} move${moves === 1 ? '' : 's'}`;
}

function summary(game) {
  const count = mark => game.moves.filter(move => move.mark === mark).length;
  const parts = [];
  const plurals = {'??': 'blunders', '?': 'mistakes', '?!': 'inaccuracies'};
  for (const mark of ['??', '?', '?!']) {
    const n = count(mark);
    if (n > 0) parts.push(`${n} ${n > 1 ? plurals[mark] : MarkNames[mark]}`);
  }
  return `Game ${game.number}, ${fullMoves(game.moves.length)}, ${game.result}: ` + (parts.join(', ') || 'nothing marked') + '.';
}

function showGame(game) {
  review.game = game;
  review.shown = -1;
  drawPlot(game);
  listMoves(game);
  document.getElementById('review-move').textContent = '';
  reviewStatus(summary(game));
}

// What the move at `index` was and what the engine would have played instead.
function describeMove(index) {
  const move = review.game.moves[index];
  let text = `${moveLabel(index, move)} (${move.evaluation || 'mate'})`;
  if (move.mark === 'book') text += ': a book move.';
  else if (move.line) text += `: ${MarkNames[move.mark]}; better ${move.line} (${move.betterEval}).`;
  else text += '.';
  return text;
}

function showMove(index) {
  if (!review.game || index < 0 || index >= review.game.moves.length) return;
  review.shown = index;
  const move = review.game.moves[index];
  for (const button of document.querySelectorAll('#review-moves button'))
    button.classList.toggle('shown', Number(button.dataset.move) === index);
  document.getElementById('review-move').textContent = describeMove(index) +
      ' The board shows the position before it: the move played framed red' +
      (move.line ? ', the better one green.' : '.');
  drawOnBoard(move.fen, move.played, move.line ? move.better : '');
}

// The position on the game's board, once the game waits for a key (not while the computer
// thinks or blinks its move).
function drawOnBoard(fen, played, better) {
  clearTimeout(review.waitingToDraw);
  if (!page.running) return;
  if (!Module.waitingForKey) {
    review.waitingToDraw = setTimeout(() => drawOnBoard(fen, played, better), 100);
    return;
  }
  if (!callWithText(Module._WebShowReviewPosition, fen, played, better)) return;
  page.reviewing = true;
  document.getElementById('review-close').hidden = false;
  if (page.wakeKey) page.wakeKey();  // the program shows the screen and waits again
}

function endReviewOnBoard() {
  clearTimeout(review.waitingToDraw);
  document.getElementById('review-close').hidden = true;
  for (const button of document.querySelectorAll('#review-moves button.shown')) button.classList.remove('shown');
  if (!page.reviewing) return;
  page.reviewing = false;
  Module._WebEndReview();
  if (page.wakeKey) page.wakeKey();
  page.canvas.focus();
}

// While a position is shown: the arrows step through the moves, Esc goes back to the game.
function reviewKey(event) {
  if (event.key === 'ArrowLeft' || event.key === 'ArrowUp') showMove(review.shown - 1);
  else if (event.key === 'ArrowRight' || event.key === 'ArrowDown') showMove(review.shown + 1);
  else if (event.key === 'Escape') endReviewOnBoard();
  else return;
  event.preventDefault();
}

// ---------------------------------------------------------------- choosing a game
async function annotateGame(number) {
  const select = document.getElementById('review-game');
  const entry = review.games.get(number);
  const length = Number(select.selectedOptions[0] ? select.selectedOptions[0].dataset.length : -1);
  if (entry && entry.length === length) return showGame(entry.game);
  const result = await annotation({record: recordBytes(), game: number});
  progressDone();
  const game = readReviewLines(result.review)[0];
  if (!game) return reviewStatus(`Game ${number} could not be read.`);
  review.games.set(number, {length: game.length, game});
  if (Number(select.value) === number) showGame(game);
}

async function openReview() {
  endReviewOnBoard();
  const section = document.getElementById('review');
  section.hidden = false;
  reviewStatus('Reading the record\u2026');
  const list = readReviewLines((await annotation({record: recordBytes(), game: -1})).review);
  const select = document.getElementById('review-game');
  select.replaceChildren();
  for (const game of list.filter(game => game.length > 0).reverse()) {
    const option = new Option(`Game ${game.number}: ${fullMoves(game.length)}, ${game.result}`, game.number);
    option.dataset.length = game.length;
    select.append(option);
  }
  if (select.options.length === 0) return reviewStatus('The record holds no game with a move yet.');
  section.scrollIntoView({block: 'nearest'});
  await annotateGame(Number(select.value));
}

// The whole record annotated, made when first asked for and again once the record grew.
async function downloadAnnotated(event) {
  const bytes = recordBytes();
  const link = event.currentTarget;
  if (review.full && review.full.length === bytes.length) {
    link.href = URL.createObjectURL(new Blob([review.full.pgn], {type: 'application/x-chess-pgn'}));
    return;
  }
  event.preventDefault();
  document.getElementById('review').hidden = false;
  const result = await annotation({record: bytes, game: 0});
  progressDone();
  review.full = {length: bytes.length, pgn: result.pgn};
  reviewStatus(`${AnnotatedName} is ready` + (result.skipped > 0 ? `; it leaves out ${result.skipped} game(s) ` +
                                                 'of the record that could not be read.' : '.'));
  link.click();
}

// After a game ends, the button says that it can be reviewed, until the next game begins.
const announceInGame = Module.announce;
Module.announce = function (text) {
  announceInGame(text);
  document.getElementById('review-open').textContent = Module._WebGameOver() ? 'Review this game' : 'Review';
};

const startPage = Module.onRuntimeInitialized;
Module.onRuntimeInitialized = async function () {
  document.getElementById('review-open').addEventListener('click', openReview);
  document.getElementById('review-game').addEventListener('change', event => {
    endReviewOnBoard();
    annotateGame(Number(event.target.value));
  });
  document.getElementById('review-close').addEventListener('click', endReviewOnBoard);
  document.getElementById('record-annotated').addEventListener('click', downloadAnnotated);
  await startPage();
};
