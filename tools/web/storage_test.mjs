// The page's record under the browser's storage and timers, in headless Chromium with
// each of the program's two builds, and a hidden tab in headless Firefox:
//   node tools/web/storage_test.mjs WEB_BUILD NODE_FOLDER PGN
// - two tabs playing moves in turn store whole runs: the record's PGN has both games;
// - the stored pieces come back as whole runs in the order they began, an earlier
//   version's pieces where they stood, and a run that lost a piece ends before it;
// - a save that throws or fails later, storage blocked from the start, storage cleared
//   during a game: the game plays on, a line under the board says why the record is not
//   kept, and the weplayed.txt download is the whole record of the visit;
// - a wait while the timers are held back to a second (as in a hidden tab) ends within
//   its time and that second, and the beep's tone stops after its length all the same;
// - the PGN download of a record with a damaged game leaves it out and says so;
// - in a hidden Firefox tab, whose timers Firefox holds back to a second, the computer's
//   reply comes once its waits and that second each have passed.
import {spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {download, launchChromium, launchFirefox, newPageFor, readRecord, waitUntilIdle} from './chromium.mjs';
import {serveFolder} from './serve.mjs';

const [webBuild, nodeFolder, pgnConverter] = process.argv.slice(2);
const Answers = '?player=5&computer=5&bonus=0';
const Header = [' ', ' ', '[Event "?"]', '[Site "?"]', '[Date "?"]', '[Round "?"]', '[Result "?"]', '[White "?"]',
                '[Black "?"]', ' '].map(line => line + '\r\n').join('');
const ClampMs = 1000;  // a hidden tab's timers, as Firefox holds them back
const BeepMs = 150;
// The waits of the computer's move: the beep and the three of the blink (20 hundredths each).
const ReplyWaitsMs = [BeepMs, 200, 200, 200];

const work = mkdtempSync(join(tmpdir(), 'vgachess-storage-test-'));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

// ---------------------------------------------------------------- playing on a page
// A page of `build` at `query`, with `setup` run before the page's own scripts, once the
// program is running (or the form is shown).
async function open(browser, build, query, setup, ...setupArguments) {
  const page = await newPageFor(browser, build);
  page.on('pageerror', error => console.log('page error:', error.message));
  if (setup) await page.evaluateOnNewDocument(setup, ...setupArguments);
  await page.goto(address + query);
  await page.waitForFunction(() => window.Module && (Module.waitingForKey || !document.getElementById('questions').hidden));
  return page;
}

async function play(page, keys) {
  await page.bringToFront();
  for (const key of keys) {
    await waitUntilIdle(page);
    await page.keyboard.press(key);
  }
  await waitUntilIdle(page, 60000);
}

// The keys of a move from the cursor's square, White at the bottom; the cursor moves on.
function moveKeys(cursor, move) {
  const keys = [];
  for (const square of [move.slice(0, 2), move.slice(2, 4)]) {
    const file = square.charCodeAt(0) - 96, rank = Number(square[1]);
    for (; cursor.file < file; cursor.file++) keys.push('ArrowRight');
    for (; cursor.file > file; cursor.file--) keys.push('ArrowLeft');
    for (; cursor.rank < rank; cursor.rank++) keys.push('ArrowUp');
    for (; cursor.rank > rank; cursor.rank--) keys.push('ArrowDown');
    keys.push('Enter');
  }
  return keys;
}

function notice(page, id) {
  return page.evaluate(id => document.getElementById(id)?.textContent ?? '', id);
}

// vgachess-pgn on `record`: its exit code, the PGN's games and its messages.
function convert(record) {
  const file = join(work, 'record.txt');
  writeFileSync(file, record, 'latin1');
  const run = spawnSync(pgnConverter, [file], {encoding: 'latin1'});
  return {code: run.status, games: run.stdout.split('[Event ').slice(1), pgn: run.stdout, errors: run.stderr};
}

// Replaces what the page's storage holds with `pieces`: {text} an earlier version's bare
// bytes, {run, at, text} a piece of a run.
async function storePieces(page, pieces) {
  await page.evaluate(pieces => new Promise((done, failed) => {
    const request = indexedDB.open('vgachess', 1);
    request.onerror = () => failed(request.error);
    request.onsuccess = () => {
      const database = request.result, transaction = database.transaction('record', 'readwrite');
      const store = transaction.objectStore('record');
      store.clear();
      const bytes = text => new TextEncoder().encode(text);
      for (const p of pieces) store.add(p.run ? {run: p.run, at: p.at, bytes: bytes(p.text)} : bytes(p.text));
      transaction.oncomplete = () => {
        database.close();
        done();
      };
      transaction.onabort = () => failed(transaction.error);
    };
  }), pieces);
}

// ---------------------------------------------------------------- the checks
async function twoTabsInTurn(browser, build) {
  const first = await open(browser, build, Answers), second = await open(browser, build, Answers);
  const firstCursor = {file: 1, rank: 1}, secondCursor = {file: 1, rank: 1};
  await play(first, moveKeys(firstCursor, 'e2e4'));
  await play(second, moveKeys(secondCursor, 'd2d4'));
  await play(first, moveKeys(firstCursor, 'g1f3'));
  await play(second, moveKeys(secondCursor, 'b1c3'));
  await first.close();
  await second.close();
  const third = await open(browser, build, Answers);
  const converted = convert(await readRecord(third));
  const has = (start, next) => converted.games.some(g => g.includes('\n\n' + start) && g.includes(next));
  const whole = converted.code === 0 && converted.games.length === 3 && has('1. e4 ', ' 2. Nf3 ') &&
                has('1. d4 ', ' 2. Nc3 ');
  check(whole, 'two tabs playing in turn leave both games whole' + (whole ? '' : `: ${converted.errors}${converted.pgn}`));
  await third.close();
}

async function storedPiecesAsWholeRuns(browser, build) {
  const page = await open(browser, build, '');
  await storePieces(page, [
    {text: 'old 1\r\n'}, {text: 'old 2\r\n'},
    {run: 'a', at: 0, text: 'a 1\r\n'}, {run: 'b', at: 0, text: 'b 1\r\n'}, {run: 'a', at: 5, text: 'a 2\r\n'},
    {run: 'b', at: 10, text: 'b 3\r\n'},  // b 2 was never stored
    {run: 'b', at: 5, text: 'b 2, too late\r\n'}, {run: 'a', at: 10, text: 'a 3\r\n'},
  ]);
  await page.goto(address + Answers);
  await waitUntilIdle(page);
  const record = await readRecord(page);
  check(record === 'old 1\r\nold 2\r\na 1\r\na 2\r\na 3\r\nb 1\r\n' + Header,
        `the stored pieces come back as whole runs, cut where one is missing: ${JSON.stringify(record)}`);
  await page.close();
}

// The failures of the storage, each stubbed in the browser's storage calls before the page
// loads (or cleared through the browser's own means): the words the page must say, and
// whether the storage kept what came before the failure.
const Failures = [
  {
    what: 'a save that throws',
    words: 'is full',
    setup: () => {
      const add = IDBObjectStore.prototype.add;
      let adds = 0;
      IDBObjectStore.prototype.add = function (...args) {
        if (++adds > 1) throw new DOMException('the test fills the storage', 'QuotaExceededError');
        return add.apply(this, args);
      };
    },
    kept: true,
  },
  {
    what: 'a save whose transaction fails later',
    words: 'is full',
    setup: () => {
      const transaction = IDBDatabase.prototype.transaction;
      let writes = 0;
      IDBDatabase.prototype.transaction = function (...args) {
        const t = transaction.apply(this, args);
        if (args[1] === 'readwrite' && ++writes === 2) {
          Object.defineProperty(t, 'error', {get: () => new DOMException('the test fills the storage', 'QuotaExceededError')});
          t.commit = () => t.abort();
        }
        return t;
      };
    },
    kept: true,
  },
  {
    what: 'storage blocked from the start',
    words: 'does not let the page store anything',
    setup: () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('the test blocks the storage', 'SecurityError');
      };
    },
    before: true,  // said before the first move
    kept: false,
  },
  {
    what: 'storage cleared during the game',
    words: 'was cleared',
    clear: true,
    kept: true,
  },
];

async function failingStorage(browser, build, failure, dir) {
  const page = await open(browser, build, Answers, failure.setup);
  const atStart = await readRecord(page);
  if (failure.before)
    check((await notice(page, 'record-notice')).includes(failure.words), `${failure.what}: said before the first move`);
  const cursor = {file: 1, rank: 1};
  await play(page, moveKeys(cursor, 'e2e4'));
  if (failure.clear) {
    const session = await page.createCDPSession();
    await session.send('Storage.clearDataForOrigin', {origin: new URL(address).origin, storageTypes: 'indexeddb'});
    await page.waitForFunction(() => document.getElementById('record-notice'), {timeout: 10000}).catch(() => {});
  }
  await play(page, moveKeys(cursor, 'g1f3'));
  const said = await notice(page, 'record-notice');
  const visit = await readRecord(page);
  const plies = visit.slice(atStart.length).split('\r\n').filter(line => /^ +\d+\. /.test(line)).length;
  check(said.startsWith('The record is not being kept: ') && said.includes(failure.words) && plies === 2,
        `${failure.what}: the game plays on and the page says "${said}"`);
  const downloaded = await download(browser, page, 'record-text', 'weplayed.txt', join(dir, failure.what));
  check(downloaded !== null && downloaded.toString('latin1') === visit,
        `${failure.what}: the weplayed.txt download is the whole record of the visit`);
  await page.close();
  // What was stored is whole: the header of that run at most, no piece of a move.
  const next = await open(browser, build, Answers);
  const stored = await readRecord(next);
  const expected = failure.clear ? Header : (failure.kept ? atStart : '') + Header;
  check(stored === expected, `${failure.what}: the storage holds whole pieces only: ${JSON.stringify(stored)}`);
  await next.close();
}

// Timers held back to a second: the beep's wait ends within its time and that second, and
// its tone is scheduled to stop after the beep's length.
async function clampedTimers(browser, build) {
  const page = await open(browser, build, Answers, clampMs => {
    const setTimeoutAsBrowsers = window.setTimeout;
    window.setTimeout = (action, ms, ...rest) => setTimeoutAsBrowsers(action, Math.max(ms || 0, clampMs), ...rest);
    window.tones = [];
    const start = AudioScheduledSourceNode.prototype.start, stop = AudioScheduledSourceNode.prototype.stop;
    AudioScheduledSourceNode.prototype.start = function (...args) {
      tones.push({start: performance.now(), audio: this.context.currentTime});
      return start.apply(this, args);
    };
    AudioScheduledSourceNode.prototype.stop = function (...args) {
      tones.push({stop: performance.now(), when: args[0], audio: this.context.currentTime});
      return stop.apply(this, args);
    };
  }, ClampMs);
  await play(page, ['F4', 'F4']);  // the sound off, and on again with a beep
  const tones = await page.evaluate(() => tones);
  const [on, scheduled, off] = tones;
  const waited = off ? off.stop - on.start : NaN;
  check(tones.length === 3 && scheduled.when - on.audio <= BeepMs / 1000 + 0.001 && waited >= BeepMs &&
            waited < BeepMs + ClampMs + 500,
        `with timers held back to ${ClampMs} ms the beep's wait took ${Math.round(waited)} ms, its tone scheduled ` +
            `to stop after ${scheduled ? Math.round((scheduled.when - on.audio) * 1000) : '?'} ms`);
  await page.close();
}

async function damagedGameInTheDownload(browser, build, dir) {
  const game = moves => Header + moves.map(line => line + '\r\n').join('');
  const record = game(['  1.  e2-e4      e7-e5']) + game(['  1.  e2-e4      e7-e5', '  3.  d2-d4']) +
                 game(['  1.  d2-d4      d7-d5']) + ' \r\n \r\nEnd of games\r\n';
  const page = await open(browser, build, '');
  await storePieces(page, [{text: record}]);
  await page.goto(address + Answers);
  await waitUntilIdle(page);
  const pgn = await download(browser, page, 'record-pgn', 'weplayed.pgn', join(dir, 'damaged'));
  const expected = convert(await readRecord(page));
  const same = expected.code === 1 && expected.games.length === 3 && pgn !== null && pgn.toString('latin1') === expected.pgn;
  check(same, 'the PGN download leaves the damaged game out, as vgachess-pgn does' +
                  (same ? '' : `: ${JSON.stringify(pgn && pgn.toString('latin1'))} against ${JSON.stringify(expected)}`));
  const said = await notice(page, 'pgn-notice');
  check(said === 'weplayed.pgn leaves out 1 game of the record that could not be read.',
        `the page says how many games the PGN leaves out: "${said}"`);
  await page.close();
}

// The player's e2-e4 and a switch to another tab before the computer's reply: the reply
// comes in the hidden tab, late by at most a held-back timer for each wait (and a margin).
async function hiddenTabInFirefox() {
  const firefox = await launchFirefox(nodeFolder);
  try {
    const page = await firefox.browser.newPage();
    await page.goto(address + Answers);
    await waitUntilIdle(page, 30000);
    const keys = moveKeys({file: 1, rank: 1}, 'e2e4');
    for (const key of keys.slice(0, -1)) {
      await waitUntilIdle(page);
      await page.keyboard.press(key);
    }
    await waitUntilIdle(page);
    await page.keyboard.press(keys.at(-1));
    const pressed = Date.now();
    const other = await firefox.browser.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    const bound = ReplyWaitsMs.reduce((sum, ms) => sum + ms + ClampMs, 0) + 8000;  // a margin for a busy machine
    let replied = false;
    while (!replied && Date.now() - pressed < bound + 20000) {
      replied = /^ {2}1\. {2}e2-e4 +\S/m.test(await readRecord(page));
      if (!replied) await new Promise(done => setTimeout(done, 100));
    }
    const took = Date.now() - pressed;
    check(hidden === 'hidden' && replied && took < bound,
          `in a ${hidden} Firefox tab the computer's reply came ${replied ? `after ${took} ms` : 'not at all'} ` +
              `(at most ${bound} ms)`);
  } catch (error) {
    check(false, `the hidden tab in Firefox: ${error.message}`);
  } finally {
    await firefox.close();
  }
}

async function checkBuild(build) {
  const dir = join(work, build);
  mkdirSync(dir);
  for (const run of [twoTabsInTurn, storedPiecesAsWholeRuns, clampedTimers, damagedGameInTheDownload,
                     ...Failures.map(failure => (browser, build, dir) => failingStorage(browser, build, failure, dir))]) {
    // A fresh profile each time: an empty storage.
    const chromium = await launchChromium(nodeFolder);
    try {
      await run(chromium.browser, build, dir);
    } catch (error) {
      check(false, `${build}: ${run.name || 'a storage failure'}: ${error.message}`);
    } finally {
      await chromium.close();
    }
  }
}

const {server, address} = await serveFolder(webBuild);
for (const build of ['jspi', 'asyncify']) await checkBuild(build);
await hiddenTabInFirefox();
server.close();
if (failures === 0) rmSync(work, {recursive: true, force: true});
else console.log(`the files are kept in ${work}`);
process.exit(failures === 0 ? 0 : 1);
