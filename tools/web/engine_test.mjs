// The engine compiled to WebAssembly, run under node:
//   node tools/web/engine_test.mjs WEB_BUILD SOURCE_FOLDER
// The bench's node count must be the native signature that docs/uci.md states, and perft
// must give the queen-only counts of tests/data/perft-queen-only.json (each position at
// its deepest depth of at most two million leaves).
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

const [webBuild, source] = process.argv.slice(2);
const uci = join(webBuild, 'vgachess-uci.js');
const LeafLimit = 2000000;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

function runUci(args, input) {
  return execFileSync(process.execPath, ['--no-experimental-fetch', uci, ...args], {input}).toString();
}

const nodesSearched = text => (text.match(/Nodes searched: [0-9]+( \(incomplete\))?/) || ['none'])[0];

const signature = nodesSearched(readFileSync(join(source, 'docs/uci.md'), 'utf8'));
const bench = nodesSearched(runUci(['bench'], ''));
check(signature !== 'none' && bench === signature, `bench under node: ${bench} (docs/uci.md: ${signature})`);

const {positions} = JSON.parse(readFileSync(join(source, 'tests/data/perft-queen-only.json'), 'utf8'));
for (const position of positions) {
  const depth = Math.max(...Object.keys(position.queenOnly).map(Number).filter(d => position.queenOnly[d] <= LeafLimit));
  const expected = `Nodes searched: ${position.queenOnly[depth]}`;
  const total = nodesSearched(runUci([], `position fen ${position.fen}\ngo perft ${depth}\n`));
  check(total === expected, `perft ${depth} of ${position.name}: ${total} (expected ${expected})`);
}
process.exit(failures === 0 ? 0 : 1);
