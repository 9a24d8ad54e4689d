// calibrate.mjs - measures the strength levels in Elo: a chain of matches between
// neighbouring levels (and the top level against full strength), anchored to Stockfish's
// own UCI_Elo settings where the levels reach them, played with the shared match runner.
//
//   node calibrate.mjs --runner MATCH.mjs --engine VGACHESS_UCI [--stockfish PATH] [--sparring PATH]
//        [--games 40] [--chain-games 120] [--tc 10000+100] [--jobs 6] [--anchors 1350,1500] [--reach 250]
//        [--out FOLDER] [--refit]
//
// The matches between two levels are short (the levels look only a few plies ahead), so
// they get --chain-games each (three times --games by default); the chain's error adds up
// along it. A level is selected by UCI_LimitStrength and the UCI_Elo that the engine's own table
// (`vgachess-uci levels`) gives it, so the table may change between runs. A level plays
// each anchor within --reach Elo of its table Elo (the nearest one at least). Matches
// run --jobs at a time, one game at a time each. Every match's output stays in --out; a
// match that has its result there is not played again, so a run can be resumed or grown,
// and --refit fits the matches already there without playing. The fit takes every match
// in the folder, neighbours or not. With --sparring (vgachess-sparring), the beginner levels
// also play its random mover and its grabber of hanging pieces (--games each): level 1 must
// beat the random mover and give the grabber at least a fifth of the points.
//
// The fit: the Elo of every level (and of full strength) that best explains all scores at
// once (maximum likelihood, logistic Elo curve, a draw half a win), with the anchors held
// at their UCI_Elo. One drawn game is added to every match so that a clean sweep still has
// a finite result. The error is 1.96 standard deviations from the fit's curvature, so it
// grows along the chain away from the anchors.
import { spawn, spawnSync } from 'node:child_process'
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'

function parseArgs(argv) {
  const o = { runner: null, engine: null, stockfish: '/usr/games/stockfish', sparring: null, games: 40, chainGames: 0, tc: '10000+100', jobs: 6,
    anchors: [1350, 1500], reach: 250, out: '/tmp/vgachess-levels', refit: false }
  for (let i = 0; i < argv.length; i++) {
    const key = argv[i].replace(/^--/, '').replace(/-(\w)/g, (_, c) => c.toUpperCase())
    if (key === 'refit') { o.refit = true; continue }
    if (!(key in o)) throw new Error(`unknown option ${argv[i]}`)
    const v = argv[++i]
    if (v === undefined) throw new Error(`missing value after ${argv[i - 1]}`)
    o[key] = key === 'anchors' ? v.split(',').filter((x) => x).map(Number)
      : ['games', 'chainGames', 'jobs', 'reach'].includes(key) ? parseInt(v, 10) : v
  }
  if (!o.runner || !o.engine) throw new Error('--runner and --engine are needed')
  if (!o.chainGames) o.chainGames = 3 * o.games
  return o
}

// The engine's level table: level, depth, bias, lesser%, loss, overlook%, elo.
function readLevels(engine) {
  const r = spawnSync(engine, ['levels'], { encoding: 'utf8' })
  if (r.status !== 0) throw new Error(`${engine} levels failed`)
  return r.stdout.trim().split('\n').slice(1).map((line) => {
    const [level, depth, bias, lesser, loss, overlook, elo] = line.trim().split(/\s+/).map(Number)
    return { level, depth, bias, lesser, loss, overlook, elo }
  })
}

// A player: its name in the fit and the runner's options for it.
function levelPlayer(o, l) {
  return { name: `L${l.level}`, level: l.level, cmd: o.engine, opts: ['UCI_LimitStrength=true', `UCI_Elo=${l.elo}`] }
}
function fullPlayer(o) { return { name: 'full', cmd: o.engine, opts: [] } }
function sparringPlayer(o, kind) { return { name: kind, cmd: `${o.sparring} ${kind}`, opts: [] } }
function anchorPlayer(o, elo) {
  return { name: `SF${elo}`, cmd: o.stockfish, opts: ['UCI_LimitStrength=true', `UCI_Elo=${elo}`], anchor: elo }
}

function planMatches(o, levels) {
  const matches = []
  for (let i = 0; i + 1 < levels.length; i++) matches.push([levelPlayer(o, levels[i]), levelPlayer(o, levels[i + 1])])
  matches.push([levelPlayer(o, levels[levels.length - 1]), fullPlayer(o)])
  if (o.sparring) {
    matches.push([levelPlayer(o, levels[0]), sparringPlayer(o, 'random')])
    for (const l of levels.slice(0, 2)) matches.push([levelPlayer(o, l), sparringPlayer(o, 'grabber')])
  }
  if (!o.stockfish || !existsSync(o.stockfish)) return matches
  for (const l of levels) {
    const near = o.anchors.filter((a) => Math.abs(a - l.elo) <= o.reach)
    if (l === levels[levels.length - 1] && near.length === 0)
      near.push(o.anchors.reduce((a, b) => (Math.abs(b - l.elo) < Math.abs(a - l.elo) ? b : a)))
    for (const a of near) matches.push([levelPlayer(o, l), anchorPlayer(o, a)])
  }
  return matches
}

function matchFile(o, a, b) { return join(o.out, `${a.name}-${b.name}.out`) }

function playMatch(o, a, b) {
  const args = [o.runner, '--engine1', a.cmd, '--name1', a.name, '--engine2', b.cmd, '--name2', b.name,
    '--games', String(a.level && b.level ? o.chainGames : o.games), '--tc', o.tc, '--quiet', '--event', 'vgachess levels',
    '--pgn', join(o.out, `${a.name}-${b.name}.pgn`)]
  for (const x of a.opts) args.push('--opt1', x)
  for (const x of b.opts) args.push('--opt2', x)
  return new Promise((resolve) => {
    const child = spawn('node', args, { stdio: ['ignore', 'pipe', 'pipe'] })
    let text = ''
    child.stdout.on('data', (d) => (text += d))
    child.stderr.on('data', (d) => (text += d))
    child.on('close', () => {
      writeFileSync(matchFile(o, a, b), text)
      resolve()
    })
  })
}

async function playAll(o, matches) {
  let next = 0
  const worker = async () => {
    while (next < matches.length) {
      const [a, b] = matches[next++]
      if (readResult(o, a, b)) continue  // played in an earlier run into the same folder
      const started = Date.now()
      await playMatch(o, a, b)
      const r = readResult(o, a, b)
      console.log(`${a.name} - ${b.name}: ${r ? `W ${r.w} D ${r.d} L ${r.l}` : 'no result'} (${Math.round((Date.now() - started) / 1000)} s)`)
    }
  }
  await Promise.all(Array.from({ length: Math.max(1, o.jobs) }, worker))
}

// W/D/L of engine1 from the runner's summary line.
function readResult(o, a, b) {
  const file = matchFile(o, a, b)
  if (!existsSync(file)) return null
  const m = /: W (\d+) D (\d+) L (\d+)/.exec(readFileSync(file, 'utf8'))
  return m ? { a: a.name, b: b.name, w: +m[1], d: +m[2], l: +m[3] } : null
}

// Every match result in the folder, named by its file.
function readAllResults(o) {
  const results = []
  for (const f of readdirSync(o.out).filter((x) => x.endsWith('.out'))) {
    const [a, b] = f.slice(0, -4).split('-')
    const r = readResult(o, { name: a }, { name: b })
    if (r) results.push(r)
  }
  return results
}

const Scale = Math.log(10) / 400

// Maximum likelihood by Newton's method; returns each free player's Elo and 95% error.
function fit(results, anchorOf) {
  const names = [...new Set(results.flatMap((r) => [r.a, r.b]))].filter((n) => anchorOf(n) === undefined)
  const index = new Map(names.map((n, i) => [n, i]))
  const elo = names.map(() => 1200)
  const rating = (n) => (index.has(n) ? elo[index.get(n)] : anchorOf(n))
  const k = names.length
  let info = null
  for (let iter = 0; iter < 100; iter++) {
    const grad = new Array(k).fill(0)
    info = Array.from({ length: k }, () => new Array(k).fill(0))
    for (const r of results) {
      const n = r.w + r.d + r.l + 1
      const score = r.w + (r.d + 1) / 2
      const p = 1 / (1 + Math.pow(10, (rating(r.b) - rating(r.a)) / 400))
      const g = Scale * (score - n * p)
      const h = Scale * Scale * n * p * (1 - p)
      const ia = index.get(r.a), ib = index.get(r.b)
      if (ia !== undefined) { grad[ia] += g; info[ia][ia] += h }
      if (ib !== undefined) { grad[ib] -= g; info[ib][ib] += h }
      if (ia !== undefined && ib !== undefined) { info[ia][ib] -= h; info[ib][ia] -= h }
    }
    const step = solve(info, grad)
    let largest = 0
    for (let i = 0; i < k; i++) {
      const s = Math.max(-400, Math.min(400, step[i]))
      elo[i] += s
      largest = Math.max(largest, Math.abs(s))
    }
    if (largest < 0.01) break
  }
  const out = new Map()
  names.forEach((n, i) => {
    const unit = new Array(k).fill(0)
    unit[i] = 1
    const variance = solve(info, unit)[i]
    out.set(n, { elo: elo[i], error: 1.96 * Math.sqrt(variance) })
  })
  return out
}

// Gaussian elimination with partial pivoting: the x with m x = v.
function solve(m, v) {
  const k = v.length
  const a = m.map((row, i) => [...row, v[i]])
  for (let c = 0; c < k; c++) {
    let p = c
    for (let r = c + 1; r < k; r++) if (Math.abs(a[r][c]) > Math.abs(a[p][c])) p = r;
    [a[c], a[p]] = [a[p], a[c]]
    for (let r = 0; r < k; r++) {
      if (r === c || a[c][c] === 0) continue
      const f = a[r][c] / a[c][c]
      for (let j = c; j <= k; j++) a[r][j] -= f * a[c][j]
    }
  }
  return a.map((row, i) => row[k] / row[i])
}

function report(o, levels, results) {
  const anchorOf = (n) => (/^SF\d+$/.test(n) ? Number(n.slice(2)) : undefined)
  const fitted = fit(results, anchorOf)
  const games = (n) => results.filter((r) => r.a === n || r.b === n).reduce((s, r) => s + r.w + r.d + r.l, 0)
  const lines = ['| Level | Depth | Bias | Lesser move | Overlooks | Elo | Games |', '|---|---|---|---|---|---|---|']
  for (const l of levels) {
    const f = fitted.get(`L${l.level}`)
    const lesser = l.lesser ? `${l.lesser}%, loss <= ${l.loss}` : 'never'
    const overlook = l.overlook ? `${l.overlook}%` : 'nothing'
    lines.push(`| ${l.level} | ${l.depth} | ${l.bias} | ${lesser} | ${overlook} | ${f ? `${Math.round(f.elo)} ± ${Math.round(f.error)}` : '-'} | ${games(`L${l.level}`)} |`)
  }
  for (const name of ['full', 'grabber', 'random']) {
    const f = fitted.get(name)
    if (f) lines.push(`| ${name} | - | - | - | - | ${Math.round(f.elo)} ± ${Math.round(f.error)} | ${games(name)} |`)
  }
  lines.push('', `Matches (${o.tc} ms, W/D/L of the first):`, '')
  for (const r of results) lines.push(`    ${r.a} - ${r.b}: W ${r.w} D ${r.d} L ${r.l}`)
  const text = lines.join('\n')
  writeFileSync(join(o.out, 'table.md'), text + '\n')
  console.log('\n' + text)
}

const o = parseArgs(process.argv.slice(2))
mkdirSync(o.out, { recursive: true })
const levels = readLevels(o.engine)
if (!o.refit) await playAll(o, planMatches(o, levels))
report(o, levels, readAllResults(o))
