// Blunder check of the repertoire with a UCI engine: every move of every line is compared
// with the engine's best move in that position; a drop of more than --limit centipawns
// for the side that moved is printed, and at the end the worst move of all, flagged or not.
// Run (after `npm ci` in this folder): node check.mjs [--engine /usr/games/stockfish]
// [--depth 12] [--limit 150] [--jobs 4]. A writing aid only; not used by the build or tests.
// The deeper look is a tool run, a few minutes with six jobs:
//   node check.mjs --depth 14 --jobs 6
import { spawn } from 'node:child_process'
import { readFileSync } from 'node:fs'
import { Chess } from 'chess.js'

const args = process.argv.slice(2)
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback }
const engine = option('--engine', '/usr/games/stockfish'), depth = +option('--depth', 12)
const limit = +option('--limit', 150), jobs = +option('--jobs', 4)
const here = new URL('.', import.meta.url).pathname
const source = readFileSync(here + '../../game/booklines.cpp', 'utf8')
const lines = [...source.matchAll(/"([a-h1-8]+)",\s*\/\/\s*(\d+)\s*(.*)/g)].map(m => ({ line: m[1], entry: +m[2], name: m[3] }))

// Every position along every line, once.
const positions = new Map()
for (const l of lines) {
  const game = new Chess()
  l.fens = [game.fen()]
  for (let i = 0; i < l.line.length; i += 4) {
    game.move({ from: l.line.slice(i, i + 2), to: l.line.slice(i + 2, i + 4) })
    l.fens.push(game.fen())
  }
  for (const fen of l.fens) positions.set(fen, null)
}

function evaluator() {
  const proc = spawn(engine, [], { stdio: ['pipe', 'pipe', 'ignore'] })
  let buffer = '', resolve = null, last = null
  proc.stdout.on('data', d => {
    buffer += d
    let nl
    while ((nl = buffer.indexOf('\n')) >= 0) {
      const row = buffer.slice(0, nl); buffer = buffer.slice(nl + 1)
      const m = / score (cp|mate) (-?\d+)/.exec(row)
      if (m) last = m[1] === 'cp' ? +m[2] : (+m[2] > 0 ? 30000 - +m[2] : -30000 - +m[2])
      if (row.startsWith('bestmove') && resolve) { const r = resolve; resolve = null; r(last) }
    }
  })
  proc.stdin.write('uci\nsetoption name Threads value 1\n')
  return {
    score(fen) { return new Promise(r => { resolve = r; last = 0; proc.stdin.write(`ucinewgame\nposition fen ${fen}\ngo depth ${depth}\n`) }) },
    quit() { proc.stdin.write('quit\n') },
  }
}

const queue = [...positions.keys()]
const workers = Array.from({ length: jobs }, async () => {
  const e = evaluator()
  while (queue.length) {
    const fen = queue.pop()
    const game = new Chess(fen)
    positions.set(fen, game.isGameOver() ? 0 : await e.score(fen))
  }
  e.quit()
})
await Promise.all(workers)

const describe = (l, k, drop, before, after) =>
  `entry ${l.entry} (${l.name}) half-move ${k + 1} ${l.line.slice(4 * k, 4 * k + 4)}: drop ${drop} (best ${before}, after ${-after})`
let flagged = 0, worst = null
for (const l of lines) {
  for (let k = 0; k + 1 < l.fens.length; k++) {
    const before = positions.get(l.fens[k]), after = positions.get(l.fens[k + 1])
    const drop = before + after  // both from the side to move's point of view
    if (!worst || drop > worst.drop) worst = { drop, text: describe(l, k, drop, before, after) }
    if (drop > limit) {
      flagged++
      console.log(describe(l, k, drop, before, after))
    }
  }
  const final = positions.get(l.fens[l.fens.length - 1])
  const whiteView = (l.fens.length - 1) % 2 === 0 ? final : -final
  if (Math.abs(whiteView) > 150) console.log(`entry ${l.entry} (${l.name}) ends at ${whiteView} for White`)
}
console.log(`${lines.length} lines, ${positions.size} positions, ${flagged} moves over ${limit} at depth ${depth}`)
if (worst) console.log(`worst move: ${worst.text}`)
