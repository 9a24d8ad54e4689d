// Turns the repertoire sources (lines_e4.txt, lines_other.txt: "<length> <name>: <SAN moves>")
// into coordinate lines, checks every figure the book must meet, and with --write
// generates game/booklines.cpp. Run: node build.mjs [--write]
import { readFileSync, writeFileSync } from 'node:fs'
import { Chess } from 'chess.js'

const here = new URL('.', import.meta.url).pathname
const FIXED = {
  1: ['Alekhine, Exchange Variation', 'e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6g1f3g7g6f1e2f8g7e1g1e8g8h2h3b8c6b1c3c8f5c1e3d6d5c4c5b6c4e2c4d5c4'],
  121: ['Blackmar-Diemer, declined into the endgame', 'd2d4d7d5e2e4d5e4b1c3e7e5c1e3e5d4d1d4d8d4e3d4b8c6f1b5c8d7e1c1e8c8'],
  272: ['Vienna Gambit', 'e2e4e7e5b1c3g8f6f2f4d7d5f4e5f6e4g1f3f8e7d2d4e8g8f1d3f7f5e5f6e7f6e1g1b8c6c3e4d5e4d3e4c6d4'],
  285: ['Napoleon Attack', 'e2e4e7e5d1f3d8f6'],
  287: ['Van Kruijs Opening', 'e2e3e7e6'],
  308: ['Italian, Giuoco Pianissimo', 'e2e4e7e5g1f3b8c6f1c4g8f6d2d3f8e7b1c3d7d6'],
}
const LENGTHS = { 8: 1, 16: 2, 24: 9, 28: 3, 32: 7, 36: 5, 40: 11, 44: 4, 48: 4, 52: 2, 56: 7, 60: 5, 64: 13, 68: 6, 72: 9, 76: 14, 80: 16, 84: 8, 88: 20, 92: 8, 96: 17, 100: 14, 104: 123 }
const FIRST = { e2e4: 166, d2d4: 101, c2c4: 17, g1f3: 13, f2f4: 7, b2b3: 2, c2c3: 1, e2e3: 1 }
// What each source file must supply on its own (the fixed entries are counted apart).
const QUOTA = {
  'lines_e4.txt': { 104: 70, 100: 7, 96: 9, 92: 4, 88: 10, 84: 4, 80: 8, 76: 7, 72: 5, 68: 3, 64: 6, 60: 3, 56: 4, 52: 1, 48: 2, 44: 2, 40: 5, 36: 3, 32: 4, 28: 2, 24: 3 },
  'lines_other.txt': { 104: 52, 100: 7, 96: 8, 92: 4, 88: 9, 84: 4, 80: 8, 76: 7, 72: 4, 68: 3, 64: 6, 60: 2, 56: 3, 52: 1, 48: 2, 44: 2, 40: 5, 36: 2, 32: 3, 28: 1, 24: 6, 16: 1 },
}

const errors = []
function toCoordinates(sanMoves, where) {
  const game = new Chess()
  let out = ''
  const flags = new Set()
  for (const san of sanMoves) {
    let move
    try { move = game.move(san) } catch { move = null }
    if (!move) { errors.push(`${where}: illegal move ${san} after ${out}`); return null }
    if (move.promotion) errors.push(`${where}: promotion ${san}`)
    if (move.flags.includes('e')) flags.add('ep')
    if (move.flags.includes('k')) flags.add(move.color + 'O-O')
    if (move.flags.includes('q')) flags.add(move.color + 'O-O-O')
    out += move.from + move.to
  }
  return { line: out, flags }
}
function flagsOfCoordinates(line, where) {
  const game = new Chess()
  const flags = new Set()
  for (let i = 0; i < line.length; i += 4) {
    let move
    try { move = game.move({ from: line.slice(i, i + 2), to: line.slice(i + 2, i + 4) }) } catch { move = null }
    if (!move) { errors.push(`${where}: illegal ${line.slice(i, i + 4)}`); break }
    if (move.flags.includes('e')) flags.add('ep')
    if (move.flags.includes('k')) flags.add(move.color + 'O-O')
    if (move.flags.includes('q')) flags.add(move.color + 'O-O-O')
  }
  return flags
}

const entries = []  // {name, line, flags, source, length}
for (const [source] of Object.entries(QUOTA)) {
  let text = ''
  try { text = readFileSync(here + source, 'utf8') } catch { continue }
  const counts = {}
  text.split('\n').forEach((raw, index) => {
    const row = raw.replace(/#.*/, '').trim()
    if (!row) return
    const m = /^(\d+)\s+([^:]+):\s*(.+)$/.exec(row)
    const where = `${source}:${index + 1}`
    if (!m) { errors.push(`${where}: not "<length> <name>: <moves>"`); return }
    const length = +m[1]
    const san = m[3].replace(/\d+\.(\.\.)?/g, ' ').split(/\s+/).filter(Boolean)
    const converted = toCoordinates(san, where)
    if (!converted) return
    if (converted.line.length !== length) errors.push(`${where}: ${san.length} half-moves make ${converted.line.length} characters, not ${length}`)
    counts[length] = (counts[length] || 0) + 1
    entries.push({ name: m[2].trim(), line: converted.line, flags: converted.flags, source: where, length })
  })
  const quota = QUOTA[source]
  for (const length of new Set([...Object.keys(quota), ...Object.keys(counts)])) {
    const want = quota[length] || 0, have = counts[length] || 0
    if (want !== have) errors.push(`${source}: length ${length}: ${have} lines, quota ${want}`)
  }
}

// Assemble the table: fixed entries at their numbers, the rest in source order.
const table = new Array(309).fill(null)
for (const [slot, [name, line]] of Object.entries(FIXED)) table[+slot] = { name, line, flags: flagsOfCoordinates(line, `fixed ${slot}`), source: `fixed ${slot}` }
let next = 1
for (const entry of entries) {
  while (next <= 308 && table[next]) next++
  if (next > 308) { errors.push(`too many lines: ${entry.source}`); break }
  table[next] = entry
}
const all = table.slice(1).filter(Boolean)
if (all.length !== 308) errors.push(`${all.length} lines, not 308`)

// The repertoire's figures.
const seen = new Map()
for (const e of all) {
  if (seen.has(e.line)) errors.push(`duplicate: ${e.source} = ${seen.get(e.line)}`)
  seen.set(e.line, e.source)
  if (e.line.length % 4 || e.line.length < 8 || e.line.length > 104) errors.push(`${e.source}: length ${e.line.length}`)
}
const histogram = {}
for (const e of all) histogram[e.line.length] = (histogram[e.line.length] || 0) + 1
for (const length of Object.keys(LENGTHS)) if ((histogram[length] || 0) !== LENGTHS[length]) errors.push(`length ${length}: ${histogram[length] || 0}, want ${LENGTHS[length]}`)
const first = {}
for (const e of all) first[e.line.slice(0, 4)] = (first[e.line.slice(0, 4)] || 0) + 1
for (const move of new Set([...Object.keys(FIRST), ...Object.keys(first)])) if ((first[move] || 0) !== (FIRST[move] || 0)) errors.push(`first move ${move}: ${first[move] || 0}, want ${FIRST[move] || 0}`)
const openGames = all.filter(e => e.line.startsWith('e2e4e7e5')).length
if (openGames !== 86) errors.push(`e2e4e7e5 lines: ${openGames}, want 86`)
const epLines = all.filter(e => e.flags.has('ep'))
if (epLines.length !== 4) errors.push(`en-passant lines: ${epLines.length} (${epLines.map(e => e.source).join(', ')}), want 4`)
for (const c of ['wO-O', 'wO-O-O', 'bO-O', 'bO-O-O']) if (!all.some(e => e.flags.has(c))) errors.push(`no line with ${c}`)
const prefixes = all.filter(a => all.some(b => b !== a && b.line.startsWith(a.line)))
if (prefixes.length !== 2) errors.push(`lines that begin another line: ${prefixes.length} (${prefixes.map(e => e.source).join(', ')}), want 2`)
const napoleon = all.filter(e => e.line.startsWith('e2e4e7e5d1f3'))
if (napoleon.length !== 1) errors.push(`lines after e2e4e7e5d1f3: ${napoleon.map(e => e.source).join(', ')}`)

const openings = {}
for (const e of all) { const family = e.name.split(',')[0].trim(); openings[family] = (openings[family] || 0) + 1 }
console.log('openings:', Object.entries(openings).sort((a, b) => b[1] - a[1]).map(([n, c]) => `${n} ${c}`).join('; '))
console.log(`lines: ${all.length}; first moves ${JSON.stringify(first)}; e2e4e7e5 ${openGames}; en passant ${epLines.length}; prefixes ${prefixes.length}`)
if (errors.length) { console.log(errors.join('\n')); console.log(`${errors.length} problems`); process.exit(1) }
console.log('all figures met')

if (process.argv.includes('--write')) {
  let out = '// The built-in opening book: 308 lines of coordinate moves from the start position,\n'
  out += '// generated from tools/book/lines_*.txt by tools/book/build.mjs.\n#include "game/game.h"\n\n'
  out += 'const char *const BookLines[BookSize + 1] = {\n    nullptr,\n'
  table.slice(1).forEach((e, i) => { out += `    "${e.line}",  // ${i + 1} ${e.name}\n` })
  out += '};\n'
  writeFileSync(here + '../../game/booklines.cpp', out)
  console.log('wrote game/booklines.cpp')
}
